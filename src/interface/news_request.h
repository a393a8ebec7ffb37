// The news request of the start-up: a GET of the news endpoint under the base address that
// KELVORA_NEWS_URL names; without one, no request goes out.
#pragma once
#include <string>

// The base address with "/news?app=kv&version=1.0.0" after exactly one "/"; "" when
// KELVORA_NEWS_URL is unset or empty.
std::string news_request_url();
// Sends the request and keeps its id in http_snackbar_news (noone when none is sent).
void news_request_send();
