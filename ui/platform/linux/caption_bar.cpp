// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/linux/caption_bar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QWindow>

#include <algorithm>

namespace ui {
namespace {

// A light GNOME desktop's header bar: its greys when the window is active
// and when another one is.
constexpr QRgb kActiveBackground = 0xebebeb;
constexpr QRgb kInactiveBackground = 0xfafafa;
constexpr QRgb kBottomLine = 0xd9d9d9;
constexpr QRgb kActiveText = 0x2e2e2e;
constexpr QRgb kInactiveText = 0x949494;
constexpr QRgb kButtonFace = 0xd6d6d6;
constexpr QRgb kButtonHover = 0xcacaca;
constexpr QRgb kButtonPressed = 0xb3b3b3;

constexpr int kIconSize = 16;
constexpr int kMargin = 7;
constexpr int kButtonSize = 22;

// The desktop's own sans-serif, where that is a proportional face, and
// Liberation Sans, which the package brings, otherwise: fontconfig answers
// the alias with whatever it has, and with only fonts-liberation installed
// (Debian 13) that is Liberation Mono. The alias is resolved here, since in a
// list of families Qt passes over a name that no installed font bears.
QFont captionFont()
{
    QFont alias(QStringLiteral("sans-serif"));
    alias.setStyleHint(QFont::SansSerif);
    const QFontInfo desktops(alias);
    QStringList families;
    if (!desktops.fixedPitch())
        families << desktops.family();
    families << QStringLiteral("Liberation Sans");
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    return font;
}

// A round button with a cross, as a GNOME window's close button.
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(QString::fromUtf8("Затвори"));
        setToolTip(accessibleName());
        resize(kButtonSize, kButtonSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(isDown() ? kButtonPressed : underMouse() ? kButtonHover : kButtonFace));
        painter.drawEllipse(QRectF(rect()));
        QPen cross(QColor(window()->isActiveWindow() ? kActiveText : kInactiveText), 1.5);
        cross.setCapStyle(Qt::RoundCap);
        painter.setPen(cross);
        const QPointF centre = QRectF(rect()).center();
        const qreal arm = 3.5;
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }
};

} // namespace

CaptionBar::CaptionBar(QWidget* parent)
    : QWidget(parent)
    , closeButton_(new CloseButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    setFont(captionFont());
    setAccessibleName(window()->windowTitle());
    connect(closeButton_, &QAbstractButton::clicked, window(), &QWidget::close);
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(), QColor(active ? kActiveBackground : kInactiveBackground));
    painter.fillRect(0, height() - 1, width(), 1, QColor(kBottomLine));

    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        const QRect place(kMargin, (height() - kIconSize) / 2, kIconSize, kIconSize);
        icon.paint(&painter, place);
    }

    painter.setPen(QColor(active ? kActiveText : kInactiveText));
    // Centred on the whole bar, clear of the icon and the button on either side.
    const int side = kMargin + std::max(kIconSize, kButtonSize) + kMargin;
    const QRect text = rect().adjusted(side, 0, -side, -1);
    painter.drawText(text, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void CaptionBar::resizeEvent(QResizeEvent*)
{
    closeButton_->move(width() - kMargin - kButtonSize, (height() - kButtonSize) / 2);
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle() && window()->windowHandle()->startSystemMove())
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace ui
