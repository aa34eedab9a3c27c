#include "tevo/fg_error.h"
