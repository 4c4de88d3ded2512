// Every screen class of lessons1, for the code that creates them.
#pragma once

#include "menu/Unit1.h"
#include "lessons1/Unit2.h"
#include "lessons1/Unit3.h"
#include "lessons1/Unit4.h"
#include "lessons1/Unit5.h"
#include "lessons1/Unit6.h"
#include "lessons1/Unit7.h"
#include "lessons1/Unit8.h"
#include "lessons1/Unit9.h"
#include "lessons1/Unit10.h"
#include "lessons1/Unit11.h"
#include "lessons1/Unit12.h"
#include "lessons1/Unit13.h"
#include "lessons1/Screens.h"
