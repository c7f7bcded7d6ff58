#include "console/entry_check.h"
