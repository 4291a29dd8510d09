// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

#include <emscripten/val.h>

#include <map>
#include <string>

class QString;

namespace ui {

// The element that stands for one control in the page's accessibility tree,
// made after the control's accessible role. It remembers what was last
// written into it, so that the mirror, which writes every control's state
// at each refresh, touches the page only where something changed.
class PageElement {
public:
    // What a control becomes in the page, by its accessible role.
    enum class Kind { Window, Group, RadioGroup, Radio, Button, ListBox, Option, Text, Notice, Picture, Label, Other };

    static Kind kindOf(QAccessibleInterface* control);

    // The page's id of the element that stands for the control.
    static std::string idOf(QAccessible::Id control);

    // A new element, not yet in the page, of the kind for the control; the
    // elements a reader acts on pass what it does to the handler, which
    // finds the control by the element's logicFunctionsId.
    PageElement(const emscripten::val& document, Kind kind, QAccessible::Id control, const emscripten::val& handler);

    Kind kind() const { return kind_; }
    const emscripten::val& node() const { return node_; }

    // Whether the element holds the elements of the control's children;
    // the browser gives the others (form controls, texts) none of their
    // own, so that their children follow them instead.
    bool holdsChildren() const;

    // Each of these writes only what differs from what it wrote last.
    // An empty value leaves the attribute out.
    void setAttribute(const char* name, const QString& value);
    void setText(const QString& value);
    void setStyle(const char* property, const std::string& value);
    // A text box's text.
    void setValue(const QString& value);
    // A radio's mark, against the element's own: the browser checks a radio
    // as soon as it is clicked, and the element shows what the program made
    // of that.
    void setChecked(bool checked);

    // The next text is written even where it is the same, so that a reader
    // hears the same report again.
    void writeTextAgain();

    void remove() const;

private:
    bool changes(const std::string& key, const QString& value);

    emscripten::val node_;
    Kind kind_;
    std::map<std::string, std::string> written_;
};

} // namespace ui
