// GlContext: what differs between the desktop's GL 3.3 core and the browser's WebGL 2 (GLES 3.0) where
// a context is made and asked about. The renderer's own calls are the same on both (GlApi.h).
#pragma once

namespace engine::GlContext {

// Whether a window can open: a display on the desktop, the page's canvas in the browser.
bool DisplayAvailable();
// Sets SDL's GL attributes of the context to ask for, before the window is made.
void RequestAttributes();
// SDL window flags beside the GL and high-density ones: the browser's canvas follows the page's
// layout (its size set by the page, times the device pixel ratio), so it is resizable there.
unsigned WindowFlags();
// The multisampling a window asks for when the player chose none (--msaa).
int DefaultSamples();
// The context asked for, for messages ("a GL 3.3 core context").
const char* Description();
// Whether the context is desktop GL (else GLES), which picks the shaders' preamble.
bool IsDesktopGl();
// The graphics memory the driver reports, in MB; 0 when it reports none.
int GraphicsMemoryMegabytes();

}  // namespace engine::GlContext
