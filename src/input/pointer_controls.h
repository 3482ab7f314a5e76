#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/input/action_set.h"

namespace Qwyn {

/// The framework's action set, with the maps "pointer", "UI" and "Player". Each instance has a set of its own, so
/// enabling or masking one leaves the others alone.
class PointerControls {
public:
    /// Hears the start, the performance and the cancel of each action of the "pointer" map.
    class IPointerActions {
    public:
        virtual ~IPointerActions() = default;
        virtual void OnPoint(const ActionContext& context) = 0;
    };

    /// The same for the "Player" map.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnRun(const ActionContext& context) = 0;
        virtual void OnGetAxisX(const ActionContext& context) = 0;
        virtual void OnGetAxisY(const ActionContext& context) = 0;
    };

    /// A view of one map.
    class MapActions {
    public:
        MapActions(PointerControls& controls, InputActionMap& map) : _controls(controls), _map(map) {}

        InputActionMap& Get() const { return _controls.Checked(_map); }
        operator InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool Enabled() const { return Get().Enabled(); }

    protected:
        PointerControls& _controls;

    private:
        InputActionMap& _map;
    };

    class PointerActions : public MapActions {
    public:
        using MapActions::MapActions;

        InputAction& Point() const { return _controls.Checked(_controls._point); }
        /// Replaces the earlier listener; null leaves none. The listener must outlive its use.
        void SetCallbacks(IPointerActions* listener) const;
    };

    class PlayerActions : public MapActions {
    public:
        using MapActions::MapActions;

        InputAction& Run() const { return _controls.Checked(_controls._run); }
        InputAction& GetAxisX() const { return _controls.Checked(_controls._getAxisX); }
        InputAction& GetAxisY() const { return _controls.Checked(_controls._getAxisY); }
        /// Replaces the earlier listener; null leaves none. The listener must outlive its use.
        void SetCallbacks(IPlayerActions* listener) const;
    };

    PointerControls();
    PointerControls(const PointerControls&) = delete;
    PointerControls& operator=(const PointerControls&) = delete;

    InputActionSet& Asset() const { return *Ref<InputActionSet>(_asset.get()); }
    PointerActions Pointer() { return {*this, _pointer}; }
    PlayerActions Player() { return {*this, _player}; }

    void Enable() const { Asset().Enable(); }
    void Disable() const { Asset().Disable(); }
    /// Destroys the set. Any later use is a `NullReference`.
    void Dispose();

    const std::optional<BindingMask>& Mask() const { return Asset().Mask(); }
    void SetMask(std::optional<BindingMask> mask) const { Asset().SetMask(std::move(mask)); }
    const std::optional<std::vector<DeviceKind>>& DeviceList() const { return Asset().DeviceList(); }
    void SetDeviceList(std::optional<std::vector<DeviceKind>> list) const { Asset().SetDeviceList(std::move(list)); }
    std::vector<InputAction*> Actions() const { return Asset().Actions(); }
    InputAction* FindAction(std::string_view name) const { return Asset().FindAction(name); }
    const InputBinding* FindBinding(std::string_view path) const { return Asset().FindBinding(path); }

    std::span<const ControlScheme> ControlSchemes() const { return Asset().ControlSchemes(); }
    const ControlScheme& MouseScheme() { return Scheme("Mouse", _mouseSchemeIndex); }
    const ControlScheme& PenScheme() { return Scheme("Pen", _penSchemeIndex); }
    const ControlScheme& TouchScheme() { return Scheme("Touch", _touchSchemeIndex); }

private:
    static const std::string_view kDocument;

    /// The maps and actions go with the set.
    template <class Member>
    Member& Checked(Member& member) const {
        Asset();
        return member;
    }

    const ControlScheme& Scheme(std::string_view name, std::int32_t& index) const;

    std::shared_ptr<InputActionSet> _asset;
    InputActionMap& _pointer;
    InputAction& _point;
    InputActionMap& _player;
    InputAction& _run;
    InputAction& _getAxisX;
    InputAction& _getAxisY;
    std::int32_t _mouseSchemeIndex = -1;
    std::int32_t _penSchemeIndex = -1;
    std::int32_t _touchSchemeIndex = -1;
};

}  // namespace Qwyn
