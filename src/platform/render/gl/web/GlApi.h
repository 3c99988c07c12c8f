// GlApi: the GL the renderer calls, in the browser WebGL 2, which is GLES 3.0 (its headers come with
// emscripten). The renderer keeps to what GLES 3.0 and GL 3.3 core have in common.
#pragma once

#include <GLES3/gl3.h>
