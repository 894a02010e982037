// Physics layers and masks are the scene's object layers.
#pragma once

#include "platform/layers/LayerMask.h"
