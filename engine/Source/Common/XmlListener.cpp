/*
 * Gives each load its own element stack, with this object as root listener.
 */
#include "XmlListener.h"

#include "Array.h"
#include "XmlReader.h"
#include "XmlStackEntry.h"

void XmlListener::Load(Asset& asset) {
  Array<XmlStackEntry> stack(64);
  XmlReader::Read(asset, stack, this);
}
