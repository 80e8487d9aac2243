#include "play/ItemBase.h"

void ItemBase::HashPlay(PlayHash& hash) const { HashCommon(hash); }
