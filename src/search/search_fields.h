#pragma once
// The fields a search can look in, named by the column of their item in the
// search menu; SearchField holds one of them, or 0 / -1 for none.
namespace tev::search_field {

inline constexpr int kNone = -1;
inline constexpr int kCity = 4;
inline constexpr int kDesc = 12;
inline constexpr int kName = 20;
inline constexpr int kNext = 28;  // the menu item that continues the last search
inline constexpr int kPhone = 36;
inline constexpr int kPassWord = 45;

}  // namespace tev::search_field
