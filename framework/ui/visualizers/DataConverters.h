#pragma once

#include "framework/ui/Held.h"

#include <vector>

namespace Corvane::Framework {

/// Finds a datum that a visualiser can show in one that it can't. Every registered class that names this interface as a
/// base is asked, in the order of registration.
class IDataConverter {
public:
    using Accepts = bool (*)(const AnyObject&);

    virtual ~IDataConverter() = default;
    /// Empty when it has nothing that `accepts`.
    virtual AnyObject Convert(const AnyObject& raw, Accepts accepts) const = 0;
};

/// A datum that carries others, which visualisers of their types then show.
class IEncapsulates {
public:
    virtual ~IEncapsulates() = default;
    /// The first that fits is taken.
    virtual std::vector<AnyObject> Encapsulated() const = 0;
};

/// Looks among what the datum carries, and then in what those carry.
class EncapsulatedDataConverter final : public IDataConverter {
public:
    static void Reflect(TypeBuilder<EncapsulatedDataConverter>& type);
    AnyObject Convert(const AnyObject& raw, Accepts accepts) const override;
};

namespace DataConverters {

AnyObject Convert(const AnyObject& rawObject, IDataConverter::Accepts accepts);

/// The datum itself if it is a `T`, else the first converter's answer, else empty.
template <class T> Held<T> Convert(const AnyObject& rawObject) {
    return Convert(rawObject, [](const AnyObject& object) { return object.Is<T>(); }).template Cast<T>();
}

}
}
