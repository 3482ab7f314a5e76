/*
 * Converts a parameter value to text or to an SDK value, and reads it back as a number. The
 * conversions visit the variant, so each stored type picks its branch at compile time. Null is the
 * monostate alternative, and absent texts and null records stay in it.
 */
#include "analytics/param_value.h"

#include <fmt/format.h>

#include "platform/runtime/errors.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {

// typeid on a polymorphic object gives the derived class, so a record without an override gets its
// own class name and not ParamRecord.
std::string ParamRecord::ToString() const { return FullTypeName(typeid(*this)); }

ParamValue::ParamValue(OptionalText text) {
    if (text) _value = std::move(*text);
}

std::string ParamValue::ToString() const {
    const auto write = []<class Stored>(const Stored& stored) -> std::string {
        if constexpr (std::same_as<Stored, std::monostate>) {
            return {};
        } else if constexpr (std::same_as<Stored, Member>) {
            return stored.name.empty() ? fmt::to_string(stored.number) : std::string(stored.name);
        } else if constexpr (std::same_as<Stored, std::shared_ptr<ParamRecord>>) {
            return stored->ToString();
        } else {
            return fmt::to_string(stored);
        }
    };
    return std::visit(write, _value);
}

SdkValue ParamValue::ToSdkValue() const {
    const auto convert = [this]<class Stored>(const Stored& stored) -> SdkValue {
        if constexpr (std::convertible_to<Stored, SdkValue>) {
            return stored;
        } else {
            return ToString();
        }
    };
    return std::visit(convert, _value);
}

void ParamValue::SetRecord(std::shared_ptr<ParamRecord> record) {
    // A null pointer leaves the value null, so ToString can dereference a stored record without a
    // check.
    if (record) _value = std::move(record);
}

std::int32_t ParamValue::AsInteger() const {
    if (IsNull()) throw NullReference("a null parameter was read as a number");
    const auto* member = std::get_if<Member>(&_value);
    // Null is ruled out above, so Exactly either holds a value here or has thrown InvalidCast.
    return member ? member->number : *Exactly<std::int32_t>();
}

void ParamValue::FailCast() const {
    throw InvalidCast(fmt::format("the parameter value '{}' is not of the type asked for", ToString()));
}

}  // namespace Qwyn
