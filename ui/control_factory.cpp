// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_factory.h"

#include "ui/controls/light_palette.h"
#include "ui/controls/list_box.h"
#include "ui/controls/option_group_box.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace ui {
namespace {

QWidget* createLabel(const QString& caption, QWidget* container)
{
    auto* label = new QLabel(caption, container);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QWidget* createPushButton(const QString& caption, QRgb face, QWidget* container)
{
    auto* button = new QPushButton(caption, container); // parented first: it keeps the window's font
    // A palette colour is only a hint to most styles; a style sheet paints the exact face.
    const QString colour = QColor(face).name();
    // Styled buttons take their text colour from the desktop, so it is given too: dark on the light face.
    button->setStyleSheet(QStringLiteral("QPushButton { color: black; background-color: %1; border: 2px outset %1; }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:focus { outline: 1px dotted black; }")
                              .arg(colour));
    // Enter presses the focused button as Space does; Qt does that by itself only in dialogs.
    button->setAutoDefault(true);
    return button;
}

QWidget* createListBox(const QString& items, QWidget* container)
{
    auto* list = new ListBox(container);
    list->addItems(items.split(u'\n'));
    return list;
}

// Every picture is drawn twice, as name.xpm and name@2x.xpm. Where any
// screen is scaled the double-size drawing is shown at its logical size,
// so that the picture stays sharp instead of being blown up.
void givePicture(PictureBox& box, const char* resource)
{
    QString name = QString::fromUtf8(resource);
    const bool scaled = qGuiApp->devicePixelRatio() > 1.0;
    if (scaled)
        name.insert(name.lastIndexOf(u'.'), u"@2x");
    box.setPictureFile(name, scaled ? 2.0 : 1.0);
}

// A text box lays its text out anew at each resize: sized first as showing would, it does so once.
void sendPendingResize(QWidget& widget)
{
    if (!widget.testAttribute(Qt::WA_PendingResizeEvent))
        return;
    QResizeEvent resized(widget.size(), QSize());
    QCoreApplication::sendEvent(&widget, &resized);
    widget.setAttribute(Qt::WA_PendingResizeEvent, false);
}

void giveText(TextBox& box, const QString& text)
{
    sendPendingResize(box); // places the viewport
    sendPendingResize(*box.viewport());
    box.setPlainText(text);
}

// The controls whose borders and marks the style draws in its outline colours.
bool hasStyledOutlines(ControlKind kind)
{
    return kind == ControlKind::TextBox || kind == ControlKind::ListBox || kind == ControlKind::OptionButton;
}

QWidget* createWidget(const ControlDefinition& definition, QWidget* container)
{
    const QString content = QString::fromUtf8(definition.content ? definition.content : "");
    switch (definition.kind) {
    case ControlKind::PictureBox: return new PictureBox(container);
    case ControlKind::PushButton: return createPushButton(content, definition.background.value(), container);
    case ControlKind::Frame: return new OptionGroupBox(content, container);
    case ControlKind::OptionButton: return new QRadioButton(content, container);
    case ControlKind::ListBox: return createListBox(content, container);
    case ControlKind::TextBox: return new TextBox(container);
    case ControlKind::Label: return createLabel(content, container);
    }
    Q_UNREACHABLE();
}

} // namespace

void fillBackground(QWidget* widget, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), QColor(colour)); // Button for option buttons
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString controlName(const char* name, int index)
{
    const QString base = QString::fromLatin1(name);
    return index == kNoIndex ? base : QStringLiteral("%1(%2)").arg(base).arg(index);
}

bool takesFocus(ControlKind kind)
{
    return kind != ControlKind::Label && kind != ControlKind::Frame;
}

bool drawsItsOwnFocusRing(ControlKind kind)
{
    return kind == ControlKind::ListBox || kind == ControlKind::PictureBox;
}

QWidget* createControl(const ControlDefinition& definition, QWidget* container)
{
    QWidget* widget = createWidget(definition, container);
    widget->setObjectName(controlName(definition.name, definition.index));
    if (definition.accessibleName)
        widget->setAccessibleName(QString::fromUtf8(definition.accessibleName));
    if (definition.accessibleDescription)
        widget->setAccessibleDescription(QString::fromUtf8(definition.accessibleDescription));
    if (definition.background && definition.kind != ControlKind::PushButton)
        fillBackground(widget, *definition.background);
    if (hasStyledOutlines(definition.kind))
        keepBordersNeutral(widget);
    widget->setGeometry(definition.geometry);
    // Given after the geometry, so that the box sizes itself to the picture.
    if (auto* box = qobject_cast<PictureBox*>(widget); box && definition.content)
        givePicture(*box, definition.content);
    if (auto* box = qobject_cast<TextBox*>(widget); box && definition.content)
        giveText(*box, QString::fromUtf8(definition.content));
    widget->setVisible(definition.visible);
    return widget;
}

} // namespace ui
