/*
 * Composes the error text of a failed response, preferring the phrase passed in and falling back
 * to a built-in one chosen by code.
 */
#include "engine/web/HttpStatusText.h"

#include <fmt/format.h>

namespace engine {

namespace {

std::string_view StandardReason(std::int64_t code) {
  switch (code) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 410:
      return "Gone";
    case 416:
      return "Range Not Satisfiable";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      // Codes without a phrase of their own are split at 500: 418 gives "Client Error", 599 gives
      // "Server Error".
      return code < 500 ? "Client Error" : "Server Error";
  }
}

}  // namespace

std::string HttpErrorText(std::int64_t code, std::string_view reason) {
  // With no reason given, 404 becomes "HTTP/1.1 404 Not Found".
  return fmt::format("HTTP/1.1 {} {}", code, reason.empty() ? StandardReason(code) : reason);
}

}  // namespace engine
