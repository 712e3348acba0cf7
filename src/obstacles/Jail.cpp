#include "obstacles/Jail.h"
