// stb_image and stb_image_write, compiled into the browser build from Debian's libstb headers; the
// desktop links Debian's libstb, which has them built in.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
