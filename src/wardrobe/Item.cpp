/*
 * Registers four data fields with their descriptions; it registers no operation, so a scene can
 * set the values but call nothing.
 */
#include "wardrobe/Item.h"

namespace sg {

void Item::Describe(Registry& r) {
    r.Component<Item>("Item")
        .Base<Behaviour>()
        .Doc("Data for an inventory system; it does nothing itself.")
        .Field("itemID", &Item::itemID, "Item ID for inventory system")
        .Field("itemCount", &Item::itemCount, "Item count")
        .Field("itemName", &Item::itemName, "Item name")
        .Field("pickupSound", &Item::pickupSound, "Item pickup sound");
}

}  // namespace sg
