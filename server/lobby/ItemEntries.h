#pragma once

#include "netclient/TypedArray.h"
#include "netclient/TypedObject.h"
#include "server/lobby/ItemStore.h"

namespace server {

// Owned items as the client reads them: the inventory entry with its
// embedded item and its benefits.
class ItemEntries {
public:
    static netclient::TypedObject owned(const ItemStore::Item& item, int order);
    static netclient::TypedArray benefits(const ItemStore::Item& item);
};

} // namespace server
