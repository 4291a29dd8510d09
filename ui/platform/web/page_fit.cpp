// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a page narrower or lower than it, as on a phone: the page
// (web/loader.js) makes the screen element smaller by a fit below 1 and asks
// the program to scale the window by it. Qt scales the screen by that factor
// as it would by QT_SCALE_FACTOR: the window keeps its logical size and
// layout, its backing store has as many pixels as the smaller canvas shows
// (the fit times the device pixel ratio), so that text is drawn at the
// device's resolution, and Qt maps taps and clicks back into the window.
// QT_SCALE_FACTOR itself is read once, at start; a phone that turns or a
// browser that zooms asks for another fit later, which only the per-screen
// factor of Qt's high-DPI scaling can follow.
#include "ui/platform/web/page_fit.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace ui {
namespace {

QPointer<QWidget> fittedWindow;

// At the top left of the screen element, which is the window's size: where
// it fills the element. Centring would do the same but for rounding, as a
// fitted element is a fraction of a pixel larger or smaller than the window.
void placeInScreen(QWidget& window)
{
    const QRect place(window.screen()->availableGeometry().topLeft(), window.size());
    if (QWindow* handle = window.windowHandle(); handle && window.isVisible())
        handle->setGeometry(place);
    else
        window.setGeometry(place);
}

void scaleWindow(double fit)
{
    QWidget* window = fittedWindow;
    // A fit from the page outside (0, 1] is a mistake of the page's; the
    // window then stays as it is.
    if (!window || !(fit > 0 && fit <= 1))
        return;
    QHighDpiScaling::setScreenFactor(window->screen(), fit);
    // The window's logical size is fixed, but the same native geometry now
    // means another logical one: it is placed anew in logical pixels.
    placeInScreen(*window);
}

} // namespace

void fitWindowToPage(QWidget& window)
{
    fittedWindow = &window;
    // The screen element changes size after the page has asked for the fit
    // that suits it; the window follows the element.
    QObject::connect(window.screen(), &QScreen::geometryChanged, &window, [&window] { placeInScreen(window); });
    const emscripten::val fit = emscripten::val::module_property("windowFit");
    if (fit.isNumber() && fit.as<double>() != 1)
        scaleWindow(fit.as<double>());
}

} // namespace ui

EMSCRIPTEN_BINDINGS(logic_functions_page_fit)
{
    emscripten::function("fitWindow", &ui::scaleWindow);
}
