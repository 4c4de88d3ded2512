// The screens of lessons1, in creation order.
#pragma once

#include "menu/Unit1Table.h"
#include "lessons1/Unit2Table.h"
#include "lessons1/Unit3Table.h"
#include "lessons1/Unit4Table.h"
#include "lessons1/Unit5Table.h"
#include "lessons1/Unit6Table.h"
#include "lessons1/Unit7Table.h"
#include "lessons1/Unit8Table.h"
#include "lessons1/Unit9Table.h"
#include "lessons1/Unit10Table.h"
#include "lessons1/Unit11Table.h"
#include "lessons1/Unit12Table.h"
#include "lessons1/Unit13Table.h"

namespace kestu::lessons1 {

inline constexpr const ScreenTable* kScreens[] = {
    &menu::kForm1_lessons1,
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

inline constexpr ProgramTable kProgram{"lessons1", kScreens};

}  // namespace kestu::lessons1
