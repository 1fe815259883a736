#pragma once

// The amounts-in-words components: TWord spells a whole number, TRurWord an
// amount of rubles and kopecks.
#include "reports/words/TRurWord.h"
#include "reports/words/TWord.h"
