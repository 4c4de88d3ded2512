// The screens of lessons2, in creation order, each with the main menu item that opens it.
#pragma once

#include "menu/Registry.h"
#include "menu/Unit1Table.h"
#include "lessons2/Unit2Table.h"
#include "lessons2/Unit3Table.h"
#include "lessons2/Unit4Table.h"
#include "lessons2/Unit5Table.h"
#include "lessons2/Unit6Table.h"
#include "lessons2/Unit7Table.h"
#include "lessons2/Unit8Table.h"
#include "lessons2/Unit9Table.h"
#include "lessons2/Unit10Table.h"
#include "lessons2/Unit11Table.h"
#include "lessons2/Unit12Table.h"
#include "lessons2/Unit13Table.h"

namespace kestu::menu {
// Declared in its own namespace: a TForm1 declared inside lessons2 would be a different type from
// the menu::TForm1 that the first row names.
class TForm1;
}

namespace kestu::lessons2 {

// Named, not defined: the picture tool reads these tables without the screens.
class TForm2;
class TForm3;
// Each section has one Russian and one Uzbek screen, but their order varies: Uzbek comes first for
// items 1 and 4 (TForm2, TForm8), Russian for items 2, 3, 5 and 6. The language therefore can't be
// told from an odd or even form number.
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
// In the rows below, class, table and menu item must be kept matched by hand; TForm13, for
// example, goes with kForm13 and uzbekItem(6).
class TForm13;

using Screens = menu::ScreenRegistry<
    menu::ScreenRow<menu::TForm1, menu::kForm1_lessons2>,
    menu::ScreenRow<TForm2, kForm2, menu::uzbekItem(1)>,
    menu::ScreenRow<TForm3, kForm3, menu::russianItem(1)>,
    menu::ScreenRow<TForm4, kForm4, menu::russianItem(2)>,
    menu::ScreenRow<TForm5, kForm5, menu::uzbekItem(2)>,
    menu::ScreenRow<TForm6, kForm6, menu::russianItem(3)>,
    menu::ScreenRow<TForm7, kForm7, menu::uzbekItem(3)>,
    menu::ScreenRow<TForm8, kForm8, menu::uzbekItem(4)>,
    menu::ScreenRow<TForm9, kForm9, menu::russianItem(4)>,
    menu::ScreenRow<TForm10, kForm10, menu::russianItem(5)>,
    menu::ScreenRow<TForm11, kForm11, menu::uzbekItem(5)>,
    menu::ScreenRow<TForm12, kForm12, menu::russianItem(6)>,
    menu::ScreenRow<TForm13, kForm13, menu::uzbekItem(6)>>;

}  // namespace kestu::lessons2
