// The text of content/newspaper/stories.txt, compiled in; read it through
// ShippedFiredStories().
#pragma once

#include <string_view>

namespace hm {

extern const std::string_view kShippedStoriesText;

}  // namespace hm
