// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls in the web page's accessibility tree, mirrored from
// the window's own accessible interfaces through Qt's public API.
//
// Qt 6.8's bridge for the web is left unused: it builds its elements only
// after an English, visually hidden «Enable Screen Reader» button is
// pressed, and then gives radio buttons no names and one group, list items
// no role and no way to be chosen, text boxes no text, and never tells the
// program's interfaces that a reader listens. Taking Qt's accessibility
// updates here (installUpdateHandler) keeps them from that bridge, which so
// never builds anything, and its button is hidden.
#include "ui/platform/web/page_mirror.h"

#include "ui/accessibility/report_notice.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <map>
#include <string>

namespace ui {
namespace {

using emscripten::val;

// What a control becomes in the page, by its accessible role.
enum class Kind { Window, Group, RadioGroup, Radio, Button, ListBox, Option, Text, Notice, Picture, Label, Other };

Kind kindOf(QAccessibleInterface* control)
{
    switch (control->role()) {
    case QAccessible::Window:
        return Kind::Window;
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
    case QAccessible::RadioButton:
        return Kind::Radio;
    case QAccessible::Button:
        return Kind::Button;
    case QAccessible::List:
        return Kind::ListBox;
    case QAccessible::ListItem:
        return Kind::Option;
    case QAccessible::EditableText:
        return Kind::Text;
    case QAccessible::Notification:
        return Kind::Notice;
    case QAccessible::Graphic:
        return Kind::Picture;
    case QAccessible::StaticText:
        return Kind::Label;
    default:
        return Kind::Other;
    }
}

// Elements that a browser gives no children of their own (form controls,
// texts); a control's children then follow it.
bool holdsChildren(Kind kind)
{
    return kind == Kind::Window || kind == Kind::Group || kind == Kind::RadioGroup || kind == Kind::ListBox ||
           kind == Kind::Other;
}

std::string elementId(QAccessible::Id id)
{
    return "logic-functions-control-" + std::to_string(id);
}

std::string pixels(int value)
{
    return std::to_string(value) + "px";
}

// One control's element, with what was last written into it, so that a
// refresh writes only what changed.
struct Element {
    val node = val::undefined();
    Kind kind = Kind::Other;
    std::map<std::string, std::string> written;
    bool seen = false;
};

class PageMirror : public QObject {
public:
    PageMirror(QWidget& window, val host)
        : QObject(&window)
        , window_(&window)
        , host_(std::move(host))
        , document_(val::global("document"))
    {
        hideQtElements();
        // Whatever Qt tells screen readers of, and whatever the window
        // draws anew, may change what the page must say: Qt sends most
        // accessibility events (a list's choice, a text's change) only while
        // its accessibility is active, which on the web it never is, but
        // every change to a control is drawn.
        QAccessible::installUpdateHandler([](QAccessibleEvent*) {
            if (instance_)
                instance_->schedule();
        });
        QCoreApplication::instance()->installEventFilter(this);
        instance_ = this;
        refresh();
    }

    ~PageMirror() override
    {
        instance_ = nullptr;
        QAccessible::installUpdateHandler(nullptr);
    }

    static PageMirror* instance() { return instance_; }

    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(this, &PageMirror::refresh, Qt::QueuedConnection);
    }

    // What a screen reader asks of an element: the control's own action, as
    // AT-SPI would ask it on Linux.
    void handle(const val& event)
    {
        const val target = event["currentTarget"];
        QAccessibleInterface* control = QAccessible::accessibleInterface(target["logicFunctionsId"].as<unsigned>());
        if (!control || !control->isValid())
            return;
        const std::string type = event["type"].as<std::string>();
        if (type == "keydown") {
            if (chooseByKey(control, event["key"].as<std::string>()))
                event.call<void>("preventDefault");
        } else if (QAccessibleActionInterface* actions = control->actionInterface()) {
            const QString action = control->role() == QAccessible::Button ? QAccessibleActionInterface::pressAction()
                                                                           : QAccessibleActionInterface::toggleAction();
            if (actions->actionNames().contains(action))
                actions->doAction(action);
        }
        schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint)
            schedule();
        return QObject::eventFilter(watched, event);
    }

private:
    // Where the next element goes: the element that holds it, and which of
    // its children it is to be.
    struct Cursor {
        val parent;
        int position;
    };

    void refresh()
    {
        pending_ = false;
        QAccessibleInterface* root = window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
        if (!root)
            return;
        for (auto& [id, element] : elements_)
            element.seen = false;
        Cursor top{host_, -1};
        mirror(root, top, root->rect().topLeft(), 0);
        for (auto it = elements_.begin(); it != elements_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            it->second.node.call<void>("remove");
            it = elements_.erase(it);
        }
    }

    void mirror(QAccessibleInterface* control, Cursor& at, QPoint origin, QAccessible::Id parentId)
    {
        const QAccessible::State state = control->state();
        const Kind kind = kindOf(control);
        // A hidden control is not there for a reader either; the notice of a
        // report stays, empty, so that each report is read out as it comes.
        if (state.invisible && kind != Kind::Notice)
            return;
        const QAccessible::Id id = QAccessible::uniqueId(control);
        Element& element = elementFor(id, kind, control);
        element.seen = true;
        place(at, element.node);

        const QRect rect = control->rect();
        style(element, "left", pixels(rect.x() - origin.x()));
        style(element, "top", pixels(rect.y() - origin.y()));
        style(element, "width", pixels(rect.width()));
        style(element, "height", pixels(rect.height()));
        describe(element, control, state, parentId);

        const bool holds = holdsChildren(kind);
        Cursor inside{holds ? element.node : at.parent, holds ? 0 : at.position};
        for (QAccessibleInterface* child : orderedChildren(control))
            mirror(child, inside, holds ? rect.topLeft() : origin, id);
        if (!holds)
            at.position = inside.position;
    }

    // Names, roles' states and values, as the control's interface gives them.
    void describe(Element& element, QAccessibleInterface* control, const QAccessible::State& state,
                  QAccessible::Id parentId)
    {
        const QString name = control->text(QAccessible::Name);
        switch (element.kind) {
        case Kind::Window:
        case Kind::Group:
        case Kind::RadioGroup:
            attribute(element, "aria-label", name);
            break;
        case Kind::Radio:
            attribute(element, "aria-label", name);
            attribute(element, "name", QString::fromStdString(elementId(parentId)));
            // The browser checks a radio as soon as it is clicked; it shows
            // what the program made of that.
            if (element.node["checked"].as<bool>() != bool(state.checked))
                element.node.set("checked", bool(state.checked));
            break;
        case Kind::Button:
        case Kind::Label:
            text(element, name);
            break;
        case Kind::ListBox: {
            attribute(element, "aria-label", name);
            QString chosen;
            if (QAccessibleTableInterface* table = control->tableInterface()) {
                const QList<int> rows = table->selectedRows();
                if (!rows.isEmpty())
                    if (QAccessibleInterface* item = control->child(rows.first()))
                        chosen = QString::fromStdString(elementId(QAccessible::uniqueId(item)));
            }
            attribute(element, "aria-activedescendant", chosen);
            break;
        }
        case Kind::Option:
            text(element, name);
            attribute(element, "aria-selected", state.selected ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case Kind::Text:
            attribute(element, "aria-label", name);
            if (const QString value = control->text(QAccessible::Value); written(element, "value", value))
                element.node.set("value", value.toStdString());
            break;
        case Kind::Notice:
            if (reannounce_.remove(QAccessible::uniqueId(control)))
                element.written.erase("text");
            text(element, state.invisible ? QString() : name);
            break;
        case Kind::Picture:
            attribute(element, "aria-label", name);
            attribute(element, "aria-description", control->text(QAccessible::Description));
            break;
        case Kind::Other:
            break;
        }
        attribute(element, "aria-disabled", state.disabled ? QStringLiteral("true") : QString());
    }

    // A list is chosen from by the keys that choose in it on the desktop: the
    // arrows, Home, End and a value's first character.
    bool chooseByKey(QAccessibleInterface* list, const std::string& key)
    {
        QAccessibleTableInterface* table = list->tableInterface();
        if (!table || table->rowCount() == 0)
            return false;
        const QList<int> selected = table->selectedRows();
        const int row = selected.isEmpty() ? -1 : selected.first();
        int next = -1;
        if (key == "ArrowDown")
            next = std::min(row + 1, table->rowCount() - 1);
        else if (key == "ArrowUp")
            next = std::max(row - 1, 0);
        else if (key == "Home")
            next = 0;
        else if (key == "End")
            next = table->rowCount() - 1;
        else {
            const QString typed = QString::fromStdString(key);
            for (int i = 0; i < list->childCount() && next < 0; ++i) {
                QAccessibleInterface* item = list->child(i);
                if (typed.size() == 1 && item && item->text(QAccessible::Name).startsWith(typed, Qt::CaseInsensitive))
                    next = i;
            }
            if (next < 0)
                return false;
        }
        if (next != row)
            table->selectRow(next);
        return true;
    }

    Element& elementFor(QAccessible::Id id, Kind kind, QAccessibleInterface* control)
    {
        auto found = elements_.find(id);
        if (found != elements_.end() && found->second.kind == kind)
            return found->second;
        if (found != elements_.end()) {
            found->second.node.call<void>("remove");
            elements_.erase(found);
        }
        Element& element = elements_[id];
        element.kind = kind;
        element.node = create(kind);
        element.node.set("id", elementId(id));
        element.node.set("logicFunctionsId", id);
        val style = element.node["style"];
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
        if (auto* notice = qobject_cast<ReportNotice*>(control->object())) {
            // The same report again is read out again, as on the desktop.
            connect(notice, &ReportNotice::reportWritten, this, [this, id] {
                reannounce_.insert(id);
                schedule();
            });
        }
        return element;
    }

    val create(Kind kind) const
    {
        auto make = [this](const char* tag) { return document_.call<val>("createElement", std::string(tag)); };
        auto withRole = [&](const char* role) {
            val node = make("div");
            node.call<void>("setAttribute", std::string("role"), std::string(role));
            return node;
        };
        const val handler = val::module_property("logicFunctionsPageEvent");
        val node;
        switch (kind) {
        case Kind::Window:
            return withRole("region");
        case Kind::Group:
            return withRole("group");
        case Kind::RadioGroup:
            return withRole("radiogroup");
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
        case Kind::Notice:
            return withRole("status");
        case Kind::Picture:
            return withRole("img");
        case Kind::Label:
        case Kind::Other:
            break;
        }
        return make("div");
    }

    // Puts the node at the cursor unless it is there already; a cursor at -1
    // only makes sure that the node is in its parent.
    void place(Cursor& at, const val& node)
    {
        if (at.position < 0) {
            if (!node["parentNode"].strictlyEquals(at.parent))
                at.parent.call<void>("appendChild", node);
            return;
        }
        const val current = at.parent["children"][at.position];
        if (current.isUndefined() || !current.strictlyEquals(node))
            at.parent.call<void>("insertBefore", node, current.isUndefined() ? val::null() : current);
        ++at.position;
    }

    // Controls in the order one reads the window in, row by row from the
    // top and each row from the left. (The tab order would not do: Qt leaves
    // controls that take no focus, the labels, where they were made.)
    static std::vector<QAccessibleInterface*> orderedChildren(QAccessibleInterface* control)
    {
        std::vector<std::pair<QRect, QAccessibleInterface*>> children;
        for (int i = 0; i < control->childCount(); ++i)
            if (QAccessibleInterface* child = control->child(i); child && child->isValid())
                children.emplace_back(child->rect(), child);
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return std::pair(a.first.top(), a.first.left()) < std::pair(b.first.top(), b.first.left());
        });
        std::vector<QAccessibleInterface*> ordered;
        for (const auto& [rect, child] : children)
            ordered.push_back(child);
        return ordered;
    }

    // What Qt puts into the page for itself is kept from screen readers: its
    // bridge's «Enable Screen Reader» button, in the shadow root of each
    // window, stays there, for Qt removes it when the window goes, but
    // hidden, out of the tab order and the tree; the rest of that root
    // holds only the canvas, which Qt already hides from readers, and the
    // title bar, which this window has none of.
    void hideQtElements() const
    {
        const val children = host_["children"];
        for (int i = 0; i < children["length"].as<int>(); ++i) {
            const val child = children[i];
            const val shadow = child["shadowRoot"];
            if (shadow.isNull() || shadow.isUndefined())
                continue;
            const val buttons =
                shadow.call<val>("querySelectorAll", std::string(".hidden-visually-read-by-screen-reader"));
            for (int j = 0; j < buttons["length"].as<int>(); ++j)
                buttons[j].set("hidden", true);
            child.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        }
    }

    static bool written(Element& element, const std::string& key, const QString& value)
    {
        const std::string text = value.toStdString();
        auto found = element.written.find(key);
        if (found != element.written.end() && found->second == text)
            return false;
        element.written[key] = text;
        return true;
    }

    // An empty value leaves the attribute out.
    static void attribute(Element& element, const char* name, const QString& value)
    {
        if (!written(element, std::string("attribute:") + name, value))
            return;
        if (value.isEmpty())
            element.node.call<void>("removeAttribute", std::string(name));
        else
            element.node.call<void>("setAttribute", std::string(name), value.toStdString());
    }

    static void text(Element& element, const QString& value)
    {
        if (written(element, "text", value))
            element.node.set("textContent", value.toStdString());
    }

    static void style(Element& element, const char* property, const std::string& value)
    {
        if (written(element, std::string("style:") + property, QString::fromStdString(value)))
            element.node["style"].set(property, value);
    }

    static inline PageMirror* instance_ = nullptr;

    QPointer<QWidget> window_;
    val host_;
    val document_;
    std::map<QAccessible::Id, Element> elements_;
    QSet<QAccessible::Id> reannounce_;
    bool pending_ = false;
};

void onPageEvent(val event)
{
    if (PageMirror* mirror = PageMirror::instance())
        mirror->handle(event);
}

} // namespace

void mirrorControlsInPage(QWidget& window)
{
    if (PageMirror::instance())
        return;
    // The element Qt draws the window in, as the page handed it to Qt.
    const val containers = val::module_property("qtContainerElements");
    if (containers.isUndefined() || containers["length"].as<int>() == 0)
        return;
    new PageMirror(window, containers[0]);
}

} // namespace ui

EMSCRIPTEN_BINDINGS(logic_functions_page_mirror)
{
    emscripten::function("logicFunctionsPageEvent", &ui::onPageEvent);
}
