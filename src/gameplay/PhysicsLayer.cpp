#include "gameplay/PhysicsLayer.h"
