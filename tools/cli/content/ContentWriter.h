// ContentWriter: the level content's resource files (themes, ring meshes, obstacle templates, segments,
// designed levels, colour sets, the end obstacle, the central cylinder, the reward templates and the
// shared level materials) made from the content tables.
#pragma once

#include <vector>

#include "../GeneratedFiles.h"

namespace content {

std::vector<tools::GeneratedFile> WriteLevelContent();

}  // namespace content
