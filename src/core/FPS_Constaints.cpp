// The hub's events are inline statics of FPS_Constaints.h, created (and
// registered by name for traces and scripted raises) before main.
#include "core/FPS_Constaints.h"
