#include "console/number_text.h"
