// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace logic {
struct CalculationInput;
}

namespace ui {

class ListBox;
class PictureBox;
class TextBox;

// The program's one window. Its controls keep the numbered names of their
// arrays ("Option2(3)", "List1(0)", ...), which are also their object names.
// It is drawn in the application's font, which startApplication() (or
// applyApplicationIdentity()) sets to the window's: the font is found once.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

public slots:
    void Option1_Click(qint16 index);
    void Option2_Click(qint16 index);
    void Command1_Click(qint16 index);

private:
    void buildControls();
    void collectControls();
    void connectHandlers();
    void Form_Load();

    void Calculate();
    void ClearAll();
    logic::CalculationInput readCalculationInput() const;

    std::array<QLabel*, 6> Label1{};
    std::array<TextBox*, 2> Text1{};
    std::array<ListBox*, 3> List1{};
    std::array<QRadioButton*, 2> Option1{};
    std::array<QRadioButton*, 6> Option2{};
    std::array<QPushButton*, 2> Command1{};
    std::array<PictureBox*, 7> Picture1{};
};

} // namespace ui
