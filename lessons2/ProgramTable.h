// The screens of lessons2, in creation order.
#pragma once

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

namespace kestu::lessons2 {

inline constexpr const ScreenTable* kScreens[] = {
    &menu::kForm1_lessons2,
    &kForm2,
    &kForm3,
    &kForm4,
    &kForm5,
    &kForm6,
    &kForm7,
    &kForm8,
    &kForm9,
    &kForm10,
    &kForm11,
    &kForm12,
    &kForm13,
};

inline constexpr ProgramTable kProgram{"lessons2", kScreens};

}  // namespace kestu::lessons2
