/*
 * Builds the news address from the environment and sends the request, dropping trailing slashes so
 * that a base ending in "//" still gives one slash before "news".
 */
#include "interface/news_request.h"

#include <cstdlib>

#include "interface/interface_state.h"
#include "runtime/http.h"

std::string news_request_url() {
    const char* base = std::getenv("KELVORA_NEWS_URL");
    if (!base || !*base) return "";
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/news?app=kv&version=1.0.0";
}

void news_request_send() {
    const std::string url = news_request_url();
    app_interface()->http_snackbar_news = url.empty() ? noone : http_get(url);
}
