// GlApi: the GL the renderer calls, on the desktop through libepoxy's loader (a GL 3.3 core context).
#pragma once

#include <epoxy/gl.h>
