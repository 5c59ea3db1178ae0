#pragma once

#include <string>

namespace engine {

class Component;

// "Update of PageOpener on 'Canvas/Pages'": where an exception escaped, for the log.
std::string DescribeCallback(const Component& component, const char* callback);

}  // namespace engine
