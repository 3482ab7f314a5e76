#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/runtime/enum_names.h"
#include "platform/services/sdk_value.h"

namespace Qwyn {

/// Base of every record that an event parameter can refer to.
class ParamRecord {
public:
    virtual ~ParamRecord() = default;

    /// What a service that takes only texts gets. By default the name of the class.
    virtual std::string ToString() const;
};

/// The value of one event parameter: null, a text, a flag, a number, a member of an enumeration, or a record.
class ParamValue {
public:
    ParamValue() = default;
    ParamValue(std::nullptr_t) {}
    ParamValue(const char* text) : ParamValue(text ? OptionalText(text) : std::nullopt) {}
    ParamValue(std::string_view text) : _value(std::string(text)) {}
    ParamValue(std::string text) : _value(std::move(text)) {}
    ParamValue(OptionalText text);

    template <class Number>
        requires std::is_arithmetic_v<Number>
    ParamValue(Number number) : _value(number) {}

    template <class Enum>
        requires std::is_enum_v<Enum>
    ParamValue(Enum member) : _value(Member{static_cast<std::int32_t>(member), EnumName(member)}) {}

    template <std::derived_from<ParamRecord> Record>
    ParamValue(std::shared_ptr<Record> record) {
        SetRecord(std::move(record));
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }

    /// `T` is `OptionalText`, `std::optional<float>`, a shared pointer to a record, a 32-bit integer or an enumeration.
    /// The last two read each other by number, and fail on null with `NullReference`. Nothing else is converted: any
    /// other value is an `InvalidCast`.
    template <class T>
    T As() const {
        if constexpr (std::is_enum_v<T> || std::same_as<T, std::int32_t>) {
            return static_cast<T>(AsInteger());
        } else if constexpr (requires { typename T::element_type; }) {
            const auto record = Exactly<std::shared_ptr<ParamRecord>>().value_or(nullptr);
            const T match = std::dynamic_pointer_cast<typename T::element_type>(record);
            if (record && !match) FailCast();
            return match;
        } else {
            return Exactly<typename T::value_type>();
        }
    }

    /// Numbers in decimal digits, members of an enumeration by name, and null as the empty text.
    std::string ToString() const;
    /// Members of an enumeration and records become their texts.
    SdkValue ToSdkValue() const;

private:
    struct Member {
        std::int32_t number;
        std::string_view name;  ///< Empty for a number outside its enumeration.
    };

    template <class Stored>
    std::optional<Stored> Exactly() const {
        if (const auto* stored = std::get_if<Stored>(&_value)) return *stored;
        if (!IsNull()) FailCast();
        return std::nullopt;
    }

    void SetRecord(std::shared_ptr<ParamRecord> record);
    std::int32_t AsInteger() const;
    [[noreturn]] void FailCast() const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Member,
                 std::shared_ptr<ParamRecord>>
        _value;
};

}  // namespace Qwyn
