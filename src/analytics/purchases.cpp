/*
 * Builds the records of a purchase or reward and reports a purchase to the hub as a single IAP
 * event. A transaction refers to its two products by shared pointer, so an item added through it
 * is seen by whoever else holds that product. Both ways of reporting end in the overload that
 * takes a finished transaction.
 */
#include "analytics/purchases.h"

#include <algorithm>

#include "analytics/hub.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

using InApp = QwynAnalyticsInApp;

// A transaction accepts null for either product when it is made, so the test falls here, at the
// first use.
InApp::Product& Require(const std::shared_ptr<InApp::Product>& product) {
    if (!product) throw NullReference("the transaction was made without that product");
    return *product;
}

}  // namespace

InApp::RealCurrency::RealCurrency(OptionalText type, std::int32_t amount)
    : realCurrencyAmount(amount), realCurrencyType(std::move(type)) {}

InApp::VirtualCurrency::VirtualCurrency(OptionalText name, OptionalText type, std::int32_t amount)
    : virtualCurrencyAmount(amount), virtualCurrencyName(std::move(name)), virtualCurrencyType(std::move(type)) {}

InApp::QwynAnalyticsItem::QwynAnalyticsItem(OptionalText name, std::int32_t amount)
    : QwynAnalyticsItem(std::move(name), "", amount) {}

InApp::QwynAnalyticsItem::QwynAnalyticsItem(OptionalText name, OptionalText type, std::int32_t amount)
    : itemAmount(amount), itemName(std::move(name)), itemType(std::move(type)) {}

void InApp::Product::AddItem(OptionalText itemName, OptionalText itemType, std::int32_t amount) {
    // Only the name is compared. After "gem" with 5, a second "gem" with 3 is dropped and the
    // amount stays 5, not 8. The search must precede the next line, which moves the name away.
    if (std::ranges::find(items, itemName, &QwynAnalyticsItem::itemName) != items.end()) return;
    items.emplace_back(std::move(itemName), std::move(itemType), amount);
}

void InApp::Product::AddRealCurrency(RealCurrency currency) { realCurrency = std::move(currency); }

// Nothing is compared here, so adding the same currency twice leaves two entries.
void InApp::Product::AddVirtualCurrency(VirtualCurrency currency) { virtualCurrencies.push_back(std::move(currency)); }

InApp::Reward::Reward(std::shared_ptr<Product> product) : rewardProducts(std::move(product)) {}

InApp::Reward::Reward(OptionalText name, OptionalText type, std::int32_t amount)
    : rewardName(std::move(name)), rewardProducts(std::make_shared<Product>()) {
    // Passes the member, because the parameter `name` has already been moved from.
    rewardProducts->AddItem(rewardName, std::move(type), amount);
}

InApp::Transaction::Transaction(OptionalText name, OptionalText type, std::shared_ptr<Product> productsRecieved,
                                std::shared_ptr<Product> productsSpent)
    : type(std::move(type)),
      name(std::move(name)),
      productRecieved(std::move(productsRecieved)),
      productSpent(std::move(productsSpent)) {}

void InApp::Transaction::AddRecievedItem(OptionalText itemName, OptionalText itemType, std::int32_t amount) {
    Require(productRecieved).AddItem(std::move(itemName), std::move(itemType), amount);
}

void InApp::Transaction::AddSpentItem(OptionalText itemName, OptionalText itemType, std::int32_t amount) {
    Require(productSpent).AddItem(std::move(itemName), std::move(itemType), amount);
}

void InApp::InAppPurchase(std::shared_ptr<Transaction> transaction) {
    QwynAnalytics::LogEvent(
        {.QwynAnalyticsEventType = QwynAnalyticsEventType::IAP,
         .EventParams = ParamDictionary::Make({{EventParam::kTransaction, std::move(transaction)}})});
}

void InApp::InAppPurchase(OptionalText purchaseName, std::shared_ptr<Product> spentProducts,
                          std::shared_ptr<Product> recievedProducts, const OptionalText& /*purchaseLocation*/,
                          const ParamDictionary& /*additionalData*/) {
    // The arguments change places: this function takes the spent products first, the transaction
    // the received ones. A null product passes through unchecked.
    InAppPurchase(std::make_shared<Transaction>(std::move(purchaseName), "Purchase", std::move(recievedProducts),
                                                std::move(spentProducts)));
}

}  // namespace Qwyn
