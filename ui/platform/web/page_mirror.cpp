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
#include "ui/platform/web/page_element.h"
#include "ui/platform/web/reader_actions.h"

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
#include <vector>

namespace ui {
namespace {

using emscripten::val;

std::string pixels(int value)
{
    return std::to_string(value) + "px";
}

class PageMirror : public QObject {
    using Kind = PageElement::Kind;

public:
    PageMirror(QWidget& window, val host)
        : QObject(&window)
        , window_(&window)
        , host_(std::move(host))
        , document_(val::global("document"))
        , handler_(val::module_property("logicFunctionsPageEvent"))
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

    // What a screen reader does to an element, passed on to its control.
    void handle(const val& event)
    {
        const val target = event["currentTarget"];
        QAccessibleInterface* control = QAccessible::accessibleInterface(target["logicFunctionsId"].as<unsigned>());
        if (!control || !control->isValid())
            return;
        if (event["type"].as<std::string>() == "keydown") {
            if (chooseByKey(control, event["key"].as<std::string>()))
                event.call<void>("preventDefault");
        } else {
            actOnClick(control);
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
        seen_.clear();
        Cursor top{host_, -1};
        mirror(root, top, root->rect().topLeft(), 0);
        for (auto it = elements_.begin(); it != elements_.end();) {
            if (seen_.contains(it->first)) {
                ++it;
                continue;
            }
            it->second.remove();
            it = elements_.erase(it);
        }
    }

    void mirror(QAccessibleInterface* control, Cursor& at, QPoint origin, QAccessible::Id parentId)
    {
        const QAccessible::State state = control->state();
        const Kind kind = PageElement::kindOf(control);
        // A hidden control is not there for a reader either; the notice of a
        // report stays, empty, so that each report is read out as it comes.
        if (state.invisible && kind != Kind::Notice)
            return;
        const QAccessible::Id id = QAccessible::uniqueId(control);
        PageElement& element = elementFor(id, kind, control);
        seen_.insert(id);
        place(at, element.node());

        const QRect rect = control->rect();
        element.setStyle("left", pixels(rect.x() - origin.x()));
        element.setStyle("top", pixels(rect.y() - origin.y()));
        element.setStyle("width", pixels(rect.width()));
        element.setStyle("height", pixels(rect.height()));
        describe(element, control, state, parentId);

        const bool holds = element.holdsChildren();
        Cursor inside{holds ? element.node() : at.parent, holds ? 0 : at.position};
        for (QAccessibleInterface* child : orderedChildren(control))
            mirror(child, inside, holds ? rect.topLeft() : origin, id);
        if (!holds)
            at.position = inside.position;
    }

    // Names, roles' states and values, as the control's interface gives them.
    void describe(PageElement& element, QAccessibleInterface* control, const QAccessible::State& state,
                  QAccessible::Id parentId)
    {
        const QString name = control->text(QAccessible::Name);
        switch (element.kind()) {
        case Kind::Window:
        case Kind::Group:
        case Kind::RadioGroup: element.setAttribute("aria-label", name); break;
        case Kind::Radio:
            element.setAttribute("aria-label", name);
            element.setAttribute("name", QString::fromStdString(PageElement::idOf(parentId)));
            element.setChecked(state.checked);
            break;
        case Kind::Button:
        case Kind::Label: element.setText(name); break;
        case Kind::ListBox: {
            element.setAttribute("aria-label", name);
            QString chosen;
            if (QAccessibleTableInterface* table = control->tableInterface()) {
                const QList<int> rows = table->selectedRows();
                if (!rows.isEmpty())
                    if (QAccessibleInterface* item = control->child(rows.first()))
                        chosen = QString::fromStdString(PageElement::idOf(QAccessible::uniqueId(item)));
            }
            element.setAttribute("aria-activedescendant", chosen);
            break;
        }
        case Kind::Option:
            element.setText(name);
            element.setAttribute("aria-selected", state.selected ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case Kind::Text:
            element.setAttribute("aria-label", name);
            element.setValue(control->text(QAccessible::Value));
            break;
        case Kind::Notice:
            if (reannounce_.remove(QAccessible::uniqueId(control)))
                element.writeTextAgain();
            element.setText(state.invisible ? QString() : name);
            break;
        case Kind::Picture:
            element.setAttribute("aria-label", name);
            element.setAttribute("aria-description", control->text(QAccessible::Description));
            break;
        case Kind::Other: break;
        }
        element.setAttribute("aria-disabled", state.disabled ? QStringLiteral("true") : QString());
    }

    PageElement& elementFor(QAccessible::Id id, Kind kind, QAccessibleInterface* control)
    {
        auto found = elements_.find(id);
        if (found != elements_.end() && found->second.kind() == kind)
            return found->second;
        if (found != elements_.end()) {
            found->second.remove();
            elements_.erase(found);
        }
        PageElement& element = elements_.try_emplace(id, document_, kind, id, handler_).first->second;
        if (auto* notice = qobject_cast<ReportNotice*>(control->object())) {
            // The same report again is read out again, as on the desktop.
            connect(notice, &ReportNotice::reportWritten, this, [this, id] {
                reannounce_.insert(id);
                schedule();
            });
        }
        return element;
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

    static inline PageMirror* instance_ = nullptr;

    QPointer<QWidget> window_;
    val host_;
    val document_;
    val handler_;
    std::map<QAccessible::Id, PageElement> elements_;
    // The controls that the refresh under way has reached.
    QSet<QAccessible::Id> seen_;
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
