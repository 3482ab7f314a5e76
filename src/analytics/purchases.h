#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analytics/game_event.h"

namespace Qwyn {

/// The records that say what a purchase or a reward consists of, and the builders that report a purchase.
class QwynAnalyticsInApp {
public:
    struct RealCurrency {
        RealCurrency(OptionalText type, std::int32_t amount);

        std::int32_t realCurrencyAmount;
        OptionalText realCurrencyType;
    };

    struct VirtualCurrency {
        VirtualCurrency(OptionalText name, OptionalText type, std::int32_t amount);

        std::int32_t virtualCurrencyAmount;
        OptionalText virtualCurrencyName;
        OptionalText virtualCurrencyType;
    };

    struct QwynAnalyticsItem {
        QwynAnalyticsItem(OptionalText name, std::int32_t amount);
        QwynAnalyticsItem(OptionalText name, OptionalText type, std::int32_t amount);

        std::int32_t itemAmount;
        OptionalText itemName;
        OptionalText itemType;
    };

    struct Product {
        /// Changes nothing when an item of that name is listed already.
        void AddItem(OptionalText itemName, OptionalText itemType, std::int32_t amount);
        /// Replaces the one there is.
        void AddRealCurrency(RealCurrency currency);
        void AddVirtualCurrency(VirtualCurrency currency);

        std::vector<QwynAnalyticsItem> items;
        std::optional<RealCurrency> realCurrency;
        std::vector<VirtualCurrency> virtualCurrencies;
    };

    struct Reward : ParamRecord {
        explicit Reward(std::shared_ptr<Product> product);
        /// A reward of one item, which also gives it its name.
        Reward(OptionalText name, OptionalText type, std::int32_t amount);

        OptionalText rewardName;
        std::shared_ptr<Product> rewardProducts;
    };

    struct Transaction : ParamRecord {
        Transaction(OptionalText name, OptionalText type, std::shared_ptr<Product> productsRecieved,
                    std::shared_ptr<Product> productsSpent);

        // Both throw `NullReference` when the transaction was made without that product.
        void AddRecievedItem(OptionalText itemName, OptionalText itemType, std::int32_t amount);
        void AddSpentItem(OptionalText itemName, OptionalText itemType, std::int32_t amount);

        OptionalText type;
        OptionalText name;
        std::shared_ptr<Product> productRecieved;
        std::shared_ptr<Product> productSpent;
    };

    /// Unlike the other builders, these two let a failure of the dispatch reach their caller.
    static void InAppPurchase(std::shared_ptr<Transaction> transaction);
    /// `purchaseLocation` and `additionalData` are not reported.
    static void InAppPurchase(OptionalText purchaseName, std::shared_ptr<Product> spentProducts,
                              std::shared_ptr<Product> recievedProducts,
                              const OptionalText& purchaseLocation = "General",
                              const ParamDictionary& additionalData = {});
};

}  // namespace Qwyn
