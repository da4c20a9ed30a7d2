/*
 * Hands this object to the YAML reader as the root listener.
 */
#include "YamlListener.h"

#include "YamlReader.h"

bool YamlListener::Load(Asset& asset) {
  return YamlReader::Read(asset, this);
}
