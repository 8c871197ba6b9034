/*
 * Finds, for a datum that a visualiser can't show, another that it can. The datum itself is tested
 * first, then the registered converters are asked in turn until one has an answer; the
 * encapsulating one walks down through the carried data.
 */
#include "framework/ui/visualizers/DataConverters.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "framework/core/reflection/ReflectionUtility.h"

namespace Corvane::Framework {
namespace {

struct Converters {
    Converters() {
        for (const TypeInfo* type : FindAllSubclasses(TypeOf<IDataConverter>())) {
            const std::shared_ptr<void> made = type->createShared();
            // The interface part may lie at another address than the object, so this pointer
            // shares ownership of the whole while pointing at that part.
            all.emplace_back(made, static_cast<IDataConverter*>(type->Cast(made.get(), TypeOf<IDataConverter>())));
        }
    }

    std::vector<std::shared_ptr<IDataConverter>> all;
};

AnyObject Search(const AnyObject& raw, IDataConverter::Accepts accepts, std::set<Ref<Object>>& searched) {
    const Ref<IEncapsulates> holder = raw.As<IEncapsulates>();
    // A datum is opened once per search, so data that carry each other don't recurse for ever.
    if (!holder || !searched.insert(raw).second) return nullptr;
    const std::vector<AnyObject> carried = holder->Encapsulated();
    // The carried data are tested before they are opened: if X holds a match and its neighbour Y
    // is one, Y wins.
    if (const auto direct = std::ranges::find_if(carried, accepts); direct != carried.end()) return *direct;
    for (const AnyObject& inner : carried) {
        if (AnyObject found = Search(inner, accepts, searched)) return found;
    }
    return nullptr;
}

}

void EncapsulatedDataConverter::Reflect(TypeBuilder<EncapsulatedDataConverter>& type) {
    type.Base<IDataConverter>();
}

AnyObject EncapsulatedDataConverter::Convert(const AnyObject& raw, Accepts accepts) const {
    std::set<Ref<Object>> searched;
    return Search(raw, accepts, searched);
}

AnyObject DataConverters::Convert(const AnyObject& rawObject, IDataConverter::Accepts accepts) {
    if (accepts(rawObject)) return rawObject;
    for (const auto& converter : Singleton<Converters>().all) {
        if (AnyObject converted = converter->Convert(rawObject, accepts)) return converted;
    }
    return nullptr;
}

}
