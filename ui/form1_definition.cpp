// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1_definition.h"
#include "ui/form1_window.h"

#include <array>

namespace ui {
namespace {

// Start values for the visible column, which handlers may change before the window first shows.
// The C row, Label1(3) and List1(2), is Shown here, yet Form_Load checks Option1(0), whose handler
// hides both until three variables are chosen.
constexpr bool Shown = true;
// A hidden row still makes a control. Picture1(0) to Picture1(5) are stores: Option2_Click copies
// the one the function table names to Picture1(6), which has no picture of its own and is resized
// to fit each copy, so its 105 by 33 is only a start size. Dropping one of these rows would end
// the program in collectControls, which looks up each array element by name.
constexpr bool Hidden = false;

// qRgb takes red, green and blue and makes the colour opaque. Rows that give {} instead of a
// colour leave the optional empty, which is different from black: the pictures, lists and text
// boxes then keep the platform's default.
constexpr QRgb kOrange = qRgb(255, 192, 128);
constexpr QRgb kLightGreen = qRgb(128, 255, 128);
constexpr QRgb kLightRed = qRgb(255, 128, 128);
constexpr QRgb kBrightGreen = qRgb(0, 255, 0);

// Five lines, each ended by CR LF.
constexpr const char* kAssignment =
    "Да се създаде проект, който показва връзките между понятията в рамките на учебния предмет.\r\n"
    "Тема на проекта: " LOGIC_FUNCTIONS_CAPTION ".\r\n"
    "Чрез група от бутони за избор да се представят таблиците на истинност на шест логически "
    "функции: дизюнкция (Or), функция на Пирс (Nor), конюнкция (And), функция на Шефер (Nand), "
    "сума по модул 2 (Xor) и логическа равнозначност (Eqv). Таблицата на истинност на всяка "
    "функция да се представя чрез пресмятане „терм по терм“, тоест за всяка комбинация от "
    "стойности на входните променливи поотделно. Част от функциите – дизюнкцията (Or), функцията "
    "на Пирс (Nor), конюнкцията (And) и функцията на Шефер (Nand) – да могат да се пресмятат и "
    "за три входни променливи.\r\n"
    "При избор на логическа функция да се показва едно от графичните ѝ означения.\r\n"
    "В окончателния вариант на проекта стойностите на входните променливи да се въвеждат чрез "
    "списъчни полета.\r\n";

constexpr WindowDefinition kWindow{
    "Form1",
    kForm1ClientSize,
    kForm1Green,
    "Times New Roman",
    12,
    LOGIC_FUNCTIONS_CAPTION,
    // Title bars and task bars at up to twice the size; the larger drawings are for the icon theme.
    {":/icon/hamburger.xpm", ":/icon/hamburger-48.xpm", ":/icon/hamburger-64.xpm"},
};

using enum ControlKind;

// clang-format off
constexpr std::array kControls = std::to_array<ControlDefinition>({
//   name        index     kind          container  content                          background    left  top  width height  tab  visible  accessible name, description of a picture
    {"Picture1", 6,        PictureBox,   "Form1",   nullptr,                         {},           {368, 128, 105,  33},   28,  Shown,  "Означение на избраната функция"},
    {"Picture1", 5,        PictureBox,   "Form1",   ":/formulas/eqv.xpm",            {},           {400, 208, 108,  29},   26,  Hidden, "Означение на равнозначността",     "F е равно на отрицанието на целия израз A сума по модул 2 B"},
    {"Picture1", 4,        PictureBox,   "Form1",   ":/formulas/xor.xpm",            {},           {384, 200, 108,  29},   25,  Hidden, "Означение на сумата по модул 2",   "F е равно на A сума по модул 2 B"},
    {"Picture1", 3,        PictureBox,   "Form1",   ":/formulas/nand.xpm",           {},           {376, 192,  94,  28},   24,  Hidden, "Означение на функцията на Шефер",  "F е равно на отрицанието на целия израз A и B"},
    {"Picture1", 2,        PictureBox,   "Form1",   ":/formulas/and.xpm",            {},           {368, 184,  94,  28},   23,  Hidden, "Означение на конюнкцията",         "F е равно на A и B"},
    {"Picture1", 1,        PictureBox,   "Form1",   ":/formulas/nor.xpm",            {},           {360, 176, 105,  28},   22,  Hidden, "Означение на функцията на Пирс",   "F е равно на отрицанието на целия израз A или B"},
    {"Picture1", 0,        PictureBox,   "Form1",   ":/formulas/or.xpm",             {},           {352, 168, 105,  28},   21,  Hidden, "Означение на дизюнкцията",         "F е равно на A или B"},
    {"Command1", 1,        PushButton,   "Form1",   "Чисти",                         kLightRed,    { 80, 192,  65,  25},   18,  Shown},
    {"Command1", 0,        PushButton,   "Form1",   "Сметни",                        kLightGreen,  {  8, 192,  65,  25},   17,  Shown},
    {"Frame2",   kNoIndex, Frame,        "Form1",   "Вид логическа операция",        kBrightGreen, {168,  40, 313,  57},    7,  Shown},
    {"Option2",  5,        OptionButton, "Frame2",  "Eqv",                           kOrange,      {256,  24,  50,  25},   29,  Shown},
    {"Option2",  4,        OptionButton, "Frame2",  "Xor",                           kOrange,      {208,  24,  50,  25},   20,  Shown},
    {"Option2",  3,        OptionButton, "Frame2",  "Nand",                          kOrange,      {152,  24,  57,  25},   19,  Shown},
    {"Option2",  2,        OptionButton, "Frame2",  "And",                           kOrange,      {104,  24,  50,  25},   12,  Shown},
    {"Option2",  1,        OptionButton, "Frame2",  "Nor",                           kOrange,      { 56,  24,  50,  25},   11,  Shown},
    {"Option2",  0,        OptionButton, "Frame2",  "Or",                            kOrange,      {  8,  24,  50,  25},   10,  Shown},
    {"Frame1",   kNoIndex, Frame,        "Form1",   "Брой променливи",               kLightGreen,  { 16,  40, 137,  57},    6,  Shown},
    {"Option1",  1,        OptionButton, "Frame1",  "3",                             kOrange,      { 88,  24,  33,  19},    9,  Shown},
    {"Option1",  0,        OptionButton, "Frame1",  "2",                             kOrange,      {  8,  24,  41,  19},    8,  Shown},
    {"List1",    2,        ListBox,      "Form1",   "0\n1",                          {},           { 40, 160,  41,  23},    5,  Shown,  "Стойност на C"},
    {"List1",    1,        ListBox,      "Form1",   "0\n1",                          {},           { 40, 136,  41,  23},    4,  Shown,  "Стойност на B"},
    {"List1",    0,        ListBox,      "Form1",   "0\n1",                          {},           { 40, 112,  41,  23},    3,  Shown,  "Стойност на A"},
    {"Text1",    1,        TextBox,      "Form1",   "",                              {},           {168, 104, 185, 113},    1,  Shown,  "Резултат от пресмятането"},
    {"Text1",    0,        TextBox,      "Form1",   kAssignment,                     {},           { 16, 224, 457, 145},    0,  Shown,  "Задание на проекта"},
    {"Label1",   5,        Label,        "Form1",   "Означение",                     kOrange,      {368, 104, 105,  25},   27,  Shown},
    {"Label1",   4,        Label,        "Form1",   "",                              kOrange,      { 96, 136,  65,  23},   16,  Shown},
    {"Label1",   3,        Label,        "Form1",   "C=",                            kOrange,      { 16, 160,  25,  23},   15,  Shown},
    {"Label1",   2,        Label,        "Form1",   "B=",                            kOrange,      { 16, 136,  25,  23},   14,  Shown},
    {"Label1",   1,        Label,        "Form1",   "A=",                            kOrange,      { 16, 112,  25,  23},   13,  Shown},
    {"Label1",   0,        Label,        "Form1",   LOGIC_FUNCTIONS_CAPTION,         kOrange,      { 32,   0, 409,  25},    2,  Shown},
});
// clang-format on

} // namespace

// The reference is to a constant that lives as long as the program, so callers may keep it, and it
// is ready even before main runs.
const WindowDefinition& form1Window()
{
    return kWindow;
}

// Row order matters for containers: buildControls finds a frame by name among the controls already
// made, so Frame2 must precede its Option2 rows. Tab order comes from the tab column alone, which
// is sorted afterwards; its numbers must stay distinct, as equal ones would be ordered
// arbitrarily. An index is also a meaning: Option2_Click turns it into a logic function. Positions
// count from the container, so Option2(1) at 56, 24 inside Frame2 at 168, 40 stands at 224, 64 in
// the window.
std::span<const ControlDefinition> form1Controls()
{
    // The span views the constant array without copying it and takes its length from it, so a new
    // row needs no count changed here; a new array element also needs room in Form1's arrays.
    return kControls;
}

} // namespace ui
