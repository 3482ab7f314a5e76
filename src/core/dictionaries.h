#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "platform/content/fields.h"

namespace Qwyn {

/// A map of maps. Indexing makes a missing inner map.
template <class T1, class T2, class T3>
class VbMultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
public:
    /// Makes nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        const auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};

/// A map that can be a designer-set field. Content gives it as two lists, `keyData` and `valueData`; the surplus of the
/// longer one is dropped, and of equal keys the last holds.
template <class TKey, class TValue>
class VbSerializedDictionary : public std::map<TKey, TValue> {
public:
    /// `Owner` is this class or one derived from it.
    template <class Owner>
    static void Describe(Fields<Owner>& fields) {
        fields.Add("keyData", &VbSerializedDictionary::keyData);
        fields.Add("valueData", &VbSerializedDictionary::valueData);
    }

    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        this->clear();
        for (std::size_t i = 0; i < std::min(keyData.size(), valueData.size()); ++i) {
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }

private:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;
};

}  // namespace Qwyn
