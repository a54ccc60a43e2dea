#pragma once

#include "netclient/TypedArray.h"
#include "netclient/TypedObject.h"
#include "server/lobby/ItemStore.h"
#include "server/store/Catalogue.h"

#include <optional>

namespace server {

// Items as the client reads them: the catalogue's item, the item embedded in
// an owned entry or a buy answer (some keys spelt apart), and the owned entry
// with its benefits.
class ItemEntries {
public:
    // The owned entry; its embedded item comes from the catalogue when the
    // item is still listed there, else from what the entry itself keeps.
    static netclient::TypedObject owned(const ItemStore::Item& item, int order,
                                        const std::optional<Catalogue::Item>& catalogued);
    static netclient::TypedArray benefits(const ItemStore::Item& item);
    static netclient::TypedObject listed(const Catalogue::Item& item);
    static netclient::TypedObject embedded(const Catalogue::Item& item);
};

} // namespace server
