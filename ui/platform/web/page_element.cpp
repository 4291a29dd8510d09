// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/web/page_element.h"

#include <QString>

namespace ui {
namespace {

using emscripten::val;

val makeNode(const val& document, PageElement::Kind kind, const val& handler)
{
    using Kind = PageElement::Kind;
    auto make = [&document](const char* tag) { return document.call<val>("createElement", std::string(tag)); };
    auto withRole = [&](const char* role) {
        val node = make("div");
        node.call<void>("setAttribute", std::string("role"), std::string(role));
        return node;
    };
    val node;
    switch (kind) {
    case Kind::Window: return withRole("region");
    case Kind::Group: return withRole("group");
    case Kind::RadioGroup: return withRole("radiogroup");
    case Kind::Radio:
        node = make("input");
        node.set("type", std::string("radio"));
        node.call<void>("addEventListener", std::string("change"), handler);
        return node;
    case Kind::Button:
        node = make("button");
        node.set("type", std::string("button"));
        node.call<void>("addEventListener", std::string("click"), handler);
        return node;
    case Kind::ListBox:
        node = withRole("listbox");
        node.set("tabIndex", 0);
        node.call<void>("addEventListener", std::string("keydown"), handler);
        return node;
    case Kind::Option:
        node = withRole("option");
        node.call<void>("addEventListener", std::string("click"), handler);
        return node;
    case Kind::Text:
        node = make("textarea");
        node.set("readOnly", true);
        return node;
    case Kind::Notice: return withRole("status");
    case Kind::Picture: return withRole("img");
    case Kind::Label:
    case Kind::Other: break;
    }
    return make("div");
}

} // namespace

PageElement::Kind PageElement::kindOf(QAccessibleInterface* control)
{
    switch (control->role()) {
    case QAccessible::Window: return Kind::Window;
    case QAccessible::Grouping:
        // A frame of option buttons is one group of radios, as its own
        // QButtonGroup makes it; the page would otherwise join every radio
        // with no group into one.
        for (int i = 0; i < control->childCount(); ++i) {
            QAccessibleInterface* child = control->child(i);
            if (child && child->role() == QAccessible::RadioButton)
                return Kind::RadioGroup;
        }
        return Kind::Group;
    case QAccessible::RadioButton: return Kind::Radio;
    case QAccessible::Button: return Kind::Button;
    case QAccessible::List: return Kind::ListBox;
    case QAccessible::ListItem: return Kind::Option;
    case QAccessible::EditableText: return Kind::Text;
    case QAccessible::Notification: return Kind::Notice;
    case QAccessible::Graphic: return Kind::Picture;
    case QAccessible::StaticText: return Kind::Label;
    default: return Kind::Other;
    }
}

std::string PageElement::idOf(QAccessible::Id control)
{
    return "logic-functions-control-" + std::to_string(control);
}

PageElement::PageElement(const val& document, Kind kind, QAccessible::Id control, const val& handler)
    : node_(makeNode(document, kind, handler))
    , kind_(kind)
{
    node_.set("id", idOf(control));
    node_.set("logicFunctionsId", control);
    val style = node_["style"];
    style.set("position", std::string("absolute"));
    style.set("margin", std::string("0"));
    style.set("padding", std::string("0"));
    style.set("boxSizing", std::string("border-box"));
    if (kind == Kind::Window) {
        // Behind the window's canvas, which covers it whole and takes
        // every pointer: the page looks and answers the mouse as before.
        // Fully transparent, it is left out of the drawing; drawn under
        // the canvas, it made the window show about 0.18 s later in
        // headless Chromium. Screen readers find it all the same.
        style.set("zIndex", std::string("-1"));
        style.set("overflow", std::string("hidden"));
        style.set("pointerEvents", std::string("none"));
        style.set("opacity", std::string("0"));
        // Where the page fits the window into a smaller viewport (a
        // phone), the controls are drawn smaller by the page's --fit:
        // their elements shrink with them, so that a reader that shows
        // or touches an element finds the control under it, and so that
        // the page never grows past the window it fits.
        style.set("transform", std::string("scale(var(--fit, 1))"));
        style.set("transformOrigin", std::string("0 0"));
    }
}

bool PageElement::holdsChildren() const
{
    return kind_ == Kind::Window || kind_ == Kind::Group || kind_ == Kind::RadioGroup || kind_ == Kind::ListBox
        || kind_ == Kind::Other;
}

void PageElement::setAttribute(const char* name, const QString& value)
{
    if (!changes(std::string("attribute:") + name, value))
        return;
    if (value.isEmpty())
        node_.call<void>("removeAttribute", std::string(name));
    else
        node_.call<void>("setAttribute", std::string(name), value.toStdString());
}

void PageElement::setText(const QString& value)
{
    if (changes("text", value))
        node_.set("textContent", value.toStdString());
}

void PageElement::setStyle(const char* property, const std::string& value)
{
    if (changes(std::string("style:") + property, QString::fromStdString(value)))
        node_["style"].set(property, value);
}

void PageElement::setValue(const QString& value)
{
    if (changes("value", value))
        node_.set("value", value.toStdString());
}

void PageElement::setChecked(bool checked)
{
    if (node_["checked"].as<bool>() != checked)
        node_.set("checked", checked);
}

void PageElement::writeTextAgain()
{
    written_.erase("text");
}

void PageElement::remove() const
{
    node_.call<void>("remove");
}

bool PageElement::changes(const std::string& key, const QString& value)
{
    const std::string text = value.toStdString();
    auto found = written_.find(key);
    if (found != written_.end() && found->second == text)
        return false;
    written_[key] = text;
    return true;
}

} // namespace ui
