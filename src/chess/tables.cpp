#include "chess/tables.h"
