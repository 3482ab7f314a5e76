/*
 * Gives builders, the hub and providers one spelling for each parameter name, as compile-time
 * texts. ParamDictionary copies a key when it is added and finds it by exact, case-sensitive
 * comparison. A key can occur once in an event, and the hub adds three of them itself.
 */
#pragma once

#include <string_view>

namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics::inline Runtime {

/// The parameter keys that builders and providers share.
struct EventParam {
    static constexpr std::string_view kUndefined = "undefined";
    static constexpr std::string_view kCustomEventID = "eventName";
    // Level events store it as text and funnel events as a 32-bit integer, and ParamValue::As
    // converts neither: reading level "12" as an integer is an InvalidCast.
    static constexpr std::string_view kMissionID = "missionID";
    // A level event with an empty mission type carries the text missionType here, the same as the
    // key.
    static constexpr std::string_view kMissionType = "missionType";
    // Becomes "level" when a level event is given an empty name.
    static constexpr std::string_view kMissionName = "missionName";
    static constexpr std::string_view kMissionAttempt = "missionAttempt";
    static constexpr std::string_view kIsTutorial = "isTutorial";
    // The hub adds this to each event, as text: 90 seconds become "90". A builder that sets it too
    // makes LogEvent fail with std::invalid_argument before a subscriber is called.
    static constexpr std::string_view kTimeInApp = "timeInApp";
    // Also the hub's own: the UTC time of the dispatch, as text.
    static constexpr std::string_view kTimestamp = "timestamp";
    // Present in every funnel event, while the label and the value are added only when the caller
    // gives them.
    static constexpr std::string_view kFunnelStep = "funnelStep";
    static constexpr std::string_view kFunnelLabel = "funnelLabel";
    static constexpr std::string_view kFunnelValue = "funnelValue";
    static constexpr std::string_view kPlatform = "platform";
    static constexpr std::string_view kSDKVersion = "sdkVersion";
    // Left out of a level event without a score; a score of 0 is still sent.
    static constexpr std::string_view kUserScore = "userScore";
    static constexpr std::string_view kLevelCollection1 = "levelCollection1";
    static constexpr std::string_view kLevelCollection2 = "levelCollection2";
    static constexpr std::string_view kUserLevel = "userLevel";
    static constexpr std::string_view kUserXp = "userXP";
    static constexpr std::string_view kADProvider = "adProvider";
    static constexpr std::string_view kADProviderVersion = "adProviderVersion";
    static constexpr std::string_view kADProviderError = "adProviderError";
    static constexpr std::string_view kADRequestTimeMs = "adRequestTimeMs";
    static constexpr std::string_view kADSdkVersion = "adSdkVersion";
    static constexpr std::string_view kADStatus = "adStatus";
    static constexpr std::string_view kADType = "adType";
    static constexpr std::string_view kADErrorType = "adErrorType";
    static constexpr std::string_view kADWaterfallIndex = "adWaterfallIndex";
    static constexpr std::string_view kAchievementID = "achievementID";
    static constexpr std::string_view kAchievementName = "achievementName";
    static constexpr std::string_view kSystemName = "systemName";
    static constexpr std::string_view kSystemVersion = "systemVersion";
    static constexpr std::string_view kIsSuccess = "isSuccess";
    static constexpr std::string_view kAdditionalData = "additionalData";
    // Debug and error events carry this key even without a message; its value is then null and
    // reads as an empty OptionalText.
    static constexpr std::string_view kMessage = "message";
    static constexpr std::string_view kMessageValue = "messageValue";
    static constexpr std::string_view kErrorType = "errorType";
    static constexpr std::string_view kADPlacement = "placement";
    static constexpr std::string_view kElapsedTime = "elapsedTime";
    static constexpr std::string_view kCost = "cost";
    static constexpr std::string_view kPurchaseLocation = "purchaseLocation";
    static constexpr std::string_view kItemType = "itemType";
    static constexpr std::string_view kItemId = "itemId";
    // Refers to a reward record. Level events add it only for a completed level that has one.
    static constexpr std::string_view kReward = "reward";
    static constexpr std::string_view kRewardName = "rewardName";
    static constexpr std::string_view kRewardProducts = "rewardProducts";
    static constexpr std::string_view kTransaction = "transaction";
    static constexpr std::string_view kTransactionID = "transactionID";
    static constexpr std::string_view kTransactionName = "transactionName";
    static constexpr std::string_view kTransactionReceipt = "transactionReceipt";
    static constexpr std::string_view kTransactionReceiptSignature = "transactionReceiptSignature";
    static constexpr std::string_view kTransactionServer = "transactionServer";
    static constexpr std::string_view kTransactionType = "transactionType";
    static constexpr std::string_view kTransactorID = "transactorID";
    static constexpr std::string_view kProductsReceived = "productsReceived";
    static constexpr std::string_view kProductsSpent = "productsSpent";
    // Added by the hub as a 32-bit integer. Two events carry the same number when the dispatch of
    // the first one fails.
    static constexpr std::string_view kSequenceId = "sequenceId";
    static constexpr std::string_view kAnalyticsVersion = "analyticsVersion";
    static constexpr std::string_view kModelName = "modelName";
    static constexpr std::string_view kModelVersion = "modelVersion";
    static constexpr std::string_view kModelProvider = "modelProvider";
    static constexpr std::string_view kModelStatus = "modelStatus";
    // Takes any ParamValue, so its stored type is up to whoever reports the prediction; the output
    // is handled alike.
    static constexpr std::string_view kModelInput = "modelInput";
    static constexpr std::string_view kModelOutput = "modelOutput";
    static constexpr std::string_view kExperimentName = "experimentName";
    static constexpr std::string_view kExperimentCohort = "experimentCohort";
    static constexpr std::string_view kCoreContextInfo = "coreContextInfo";
};

}  // namespace Qwyn::inline QwynCore::inline Scripts::inline GameAnalytics::inline Runtime
