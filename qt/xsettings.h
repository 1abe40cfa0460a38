// The X desktop's settings as its settings daemon serves them (XSETTINGS:
// the window of the _XSETTINGS_S<screen> selection's owner carries them in
// its _XSETTINGS_SETTINGS property), read at start and followed as they
// change: Xft/DPI (the dots per inch times 1024), Net/ThemeName and the rest.
// With them the X resources on the root window (RESOURCE_MANAGER, where
// xrdb and the settings daemons write Xft.dpi), which Qt reads only once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct TXSettingColor {
    std::uint16_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
    bool operator==(const TXSettingColor&) const = default;
};
using TXSettingValue = std::variant<std::int32_t, std::string, TXSettingColor>;
using TXSettingsMap = std::map<std::string, TXSettingValue, std::less<>>;

// The settings in the property's bytes; none for bytes that are not a whole
// settings list (a list cut short keeps the settings before the cut).
TXSettingsMap ParseXSettings(std::string_view bytes);

// The names whose values differ between two readings, added and removed too.
std::vector<std::string> ChangedXSettings(const TXSettingsMap& before, const TXSettingsMap& after);

// The value of a resource ("Xft.dpi") in the resources' text, one
// "name:<blanks>value" a line; none when it is not there.
std::optional<std::string> XResource(std::string_view resources, std::string_view name);

// The settings of the application's X screen, once the application is up;
// empty off X11 and while no settings daemon runs. A daemon that starts,
// restarts or goes away later is followed.
class TXSettings {
public:
    // The program's one reader, made on first use.
    static TXSettings& Desktop();

    std::optional<std::int32_t> Integer(std::string_view name) const;
    std::optional<std::string> String(std::string_view name) const;
    const TXSettingsMap& All() const { return settings_; }
    // The root window's resources as they are now.
    const std::string& Resources() const { return resources_; }
    static constexpr const char* kResourcesChanged = "RESOURCE_MANAGER";

    // Told, on the GUI thread, after the settings changed, with the names
    // whose values changed (kResourcesChanged for the resources). Returns
    // an id for Unlisten.
    int Listen(std::function<void(const std::vector<std::string>& changed)> listener);
    void Unlisten(int id);

    TXSettings(const TXSettings&) = delete;
    TXSettings& operator=(const TXSettings&) = delete;

private:
    TXSettings();
    ~TXSettings();
    class Filter;
    void Find();  // the selection's owner now, and what it holds
    void Read();
    void ReadResources();
    void Set(TXSettingsMap now);
    void Tell(const std::vector<std::string>& changed);
    Filter* filter_ = nullptr;
    TXSettingsMap settings_;
    std::string resources_;
    std::map<int, std::function<void(const std::vector<std::string>&)>> listeners_;
    int nextId_ = 1;
    friend class Filter;
};
