#include <windows.h>

#include "QNCBInitProperties.h"

// Defined here so that the record's string is made and freed by the library's runtime.
tagsQNCBInitProperties::tagsQNCBInitProperties() = default;
tagsQNCBInitProperties::tagsQNCBInitProperties(const tagsQNCBInitProperties& other) = default;
tagsQNCBInitProperties& tagsQNCBInitProperties::operator=(const tagsQNCBInitProperties& other) = default;
tagsQNCBInitProperties::~tagsQNCBInitProperties() = default;
