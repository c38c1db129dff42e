#include "Util/Production/ledbase.h"
