// Who the about box credits and thanks, and the addresses it opens. The start-up puts the
// supporters' names into beta_testers_list, which the about box reads.
#pragma once
#include <array>
#include <string_view>

struct AboutPerson {
    std::string_view name, page;  // page empty: no personal page
};

inline constexpr std::string_view about_product_page = "https://kelvora.example/";
inline constexpr std::string_view about_donation_page = "https://kelvora.example/donate";
inline constexpr AboutPerson about_development{"Mara Lindholm", "https://kelvora.example/people/mara-lindholm"};
inline constexpr AboutPerson about_branding{"Ilse Marwick", "https://kelvora.example/people/ilse-marwick"};
inline constexpr std::array<AboutPerson, 2> about_beta_testing{{{"Noor Haddad", {}}, {"Felix Arnaud", {}}}};
inline constexpr AboutPerson about_special_thanks{"Rowan Achterberg",
                                                  "https://kelvora.example/people/rowan-achterberg"};
inline constexpr std::array<const char*, 15> about_supporters{
    "Ada Brennan",  "Tomas Okafor",  "Lina Vesterberg", "Mirko Halvorsen", "Yuki Tanabe",
    "Priya Raman",  "Jonas Weller",  "Clara Duarte",    "Emeka Obi",       "Sofia Lindqvist",
    "Rafael Montes", "Hanna Koskinen", "Dmitri Volkov", "Maya Castellano", "Oskar Nyberg"};

// The supporters' names, a runtime list of texts made at start-up; -1 before.
extern int beta_testers_list;
