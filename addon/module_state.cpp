/*
 * Defines the one ModuleState that the exports work on.
 */
#include "addon/module_state.h"

ModuleState gModule;
