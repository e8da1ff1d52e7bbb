/*
 * Gives the record value semantics around one owned pointer: the base copies all fields, and the
 * code here then replaces the copied pointer with a clone.
 */
#include <windows.h>

#include "QNBInitProperties.h"

#include "IQNMultipleTextFormat.h"
#include "detail/BoundedText.h"

tagsQNBInitProperties::tagsQNBInitProperties() = default;

tagsQNBInitProperties::tagsQNBInitProperties(const tagsQNBInitProperties& other) : SQNBInitFields(other)
{
    // Without this the record would keep the other's pointer and both destructors would delete one
    // object.
    multipleTextFormat = other.multipleTextFormat ? other.multipleTextFormat->Clone() : nullptr;
}

tagsQNBInitProperties& tagsQNBInitProperties::operator=(const tagsQNBInitProperties& other)
{
    if (this == &other)
        return *this;
    // The clone is made first: should it throw, the record is left as it was.
    IQNMultipleTextFormat* clone = other.multipleTextFormat ? other.multipleTextFormat->Clone() : nullptr;
    // Saved before the base assignment overwrites it.
    IQNMultipleTextFormat* own = multipleTextFormat;
    SQNBInitFields::operator=(other);
    multipleTextFormat = clone;
    delete own;
    return *this;
}

tagsQNBInitProperties::~tagsQNBInitProperties()
{
    delete multipleTextFormat;
}

void tagsQNBInitProperties::SetText(const char* caption)
{
    qnlibs::settings::CopyBounded(text, sizeof(text), caption);
}
