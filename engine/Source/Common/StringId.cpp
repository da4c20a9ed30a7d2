#include "StringId.h"

#include "StringIdTable.h"

StringId::StringId(const char* text)
    : text(text && text[0] ? StringIdTable::GetInstance().GetStringId(text) : nullptr) {}
