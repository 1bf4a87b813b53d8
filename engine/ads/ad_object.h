#pragma once

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_network_core.h"
#include "engine/core/object.h"
#include "engine/core/text_codec.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// An ad object of the primary network (a banner view, an interstitial, a rewarded ad) for one ad
// unit. The game holds it; the network keeps it going while it loads or is on screen.
class AdObject : public Object, public std::enable_shared_from_this<AdObject> {
  public:
    const std::string& adUnitId() const { return adUnitId_; }
    int serial() const { return serial_; }
    bool isLoaded() const;
    bool isLoading() const;
    bool isDestroyed() const;
    // Gone for good: no more call-backs, off the screen's banner slots.
    void Destroy();
    // The text form, e.g. "InterstitialAd#2(1234/5678, loaded)".
    std::string ToString() const;

  protected:
    AdObject(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId, std::string_view typeName);

    // Locks the networks and counts the call as one the game made; null once the networks are gone.
    struct Access {
        std::shared_ptr<AdNetworkCore> core;
        std::unique_lock<std::mutex> lock;
        explicit operator bool() const { return bool(core); }
    };
    Access access(bool countsAsCall = true) const;

    // With the lock held:
    void startLoad(AdNetworkCore& core, bool holdWhileLoading);
    virtual std::string details() const { return {}; }
    virtual void LoadFinished(AdNetworkCore& core, const std::optional<std::string>& failure) = 0;
    virtual void ShowEnded(AdNetworkCore&) {}
    virtual void RewardEarned(AdNetworkCore&) {}

    template <class Self>
    std::shared_ptr<Self> self() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

    // Posts one of `Self`'s call-backs (with the lock held). An object destroyed before the call-back
    // is delivered calls nobody.
    template <class Self, class... Args, class... Values>
    void post(AdNetworkCore& core, AdEvent<Self&, Args...> Self::*event, Values... values) {
        core.Post([me = self<Self>(), event, values...] {
            if (me->access(false) && me->destroyed_) return;
            (me.get()->*event).Raise(*me, values...);
        });
    }

    // Records a finished load and posts OnAdLoaded or OnAdFailedToLoad of `Self`.
    template <class Self>
    void finishLoad(AdNetworkCore& core, const std::optional<std::string>& failure) {
        state_ = failure ? LoadState::failed : LoadState::loaded;
        if (failure)
            post<Self>(core, &Self::OnAdFailedToLoad, AdFailedToLoadEventArgs{*failure});
        else
            post<Self>(core, &Self::OnAdLoaded, AdEventArgs{});
    }

    LoadState state_ = LoadState::idle;
    bool destroyed_ = false;

  private:
    friend class AdNetworkCore;
    std::weak_ptr<AdNetworkCore> core_;
    std::string adUnitId_;
    std::string typeName_;
    int serial_ = 0;
};

// Whether `id` has the primary network's form of an ad unit: publisher number "/" unit number.
bool IsPrimaryAdUnitId(std::string_view id);

// Ad objects as fields of components: they print their text form, or "none"; the console cannot make
// one from text.
template <class T>
struct TextCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<AdObject, T>>> {
    static std::string Format(const std::shared_ptr<T>& ad) { return ad ? ad->ToString() : "none"; }
    static Result<> Parse(std::string_view, std::shared_ptr<T>&, const TextContext&) {
        return Fail("an ad object is made by its network, not from text");
    }
};

// The text form of an ad object that may be absent: empty when there is none.
template <class T>
std::string TextFormOf(const std::shared_ptr<T>& ad) {
    return ad ? ad->ToString() : std::string();
}

} // namespace engine
