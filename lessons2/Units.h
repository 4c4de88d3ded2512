// Every screen class of lessons2, for the code that creates them.
#pragma once

#include "menu/Unit1.h"
#include "lessons2/Unit2.h"
#include "lessons2/Unit3.h"
#include "lessons2/Unit4.h"
#include "lessons2/Unit5.h"
#include "lessons2/Unit6.h"
#include "lessons2/Unit7.h"
#include "lessons2/Unit8.h"
#include "lessons2/Unit9.h"
#include "lessons2/Unit10.h"
#include "lessons2/Unit11.h"
#include "lessons2/Unit12.h"
#include "lessons2/Unit13.h"
#include "lessons2/Screens.h"
