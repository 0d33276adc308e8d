#include "r_server.h"

namespace statslink {

const char* const R_SERVER_PROGRAM = R"RSERVER(local({
  tsx.in <- file("stdin", "rb")
  tsx.out <- file("/dev/fd/3", "wb")
  tsx.send <- function(status, text) {
    bytes <- charToRaw(enc2utf8(as.character(text)[1]))
    writeBin(charToRaw(sprintf("TSX %s %d\n", status, length(bytes))), tsx.out)
    writeBin(bytes, tsx.out)
    flush(tsx.out)
  }
  tsx.text <- function(value) {
    if (is.null(value) || length(value) == 0) return("")
    if (is.character(value)) return(paste(value, collapse = "\n"))
    paste(utils::capture.output(print(value)), collapse = "\n")
  }
  tsx.matrix <- function(name, min.dims) {
    val <- get(name, envir = globalenv())
    if (!(is.double(val) || is.integer(val))) stop("the object is not numeric")
    d <- dim(val)
    if (is.null(d)) d <- length(val)
    if (length(d) < min.dims || length(d) > 2) stop("the object has the wrong dimensions")
    rows <- d[1]
    cols <- if (min.dims == 2) d[2] else 1
    if (rows * cols < 1) stop("the object is empty")
    v <- as.double(val)[seq_len(rows * cols)]
    paste(c(sprintf("%d %d", as.integer(rows), as.integer(cols)), sprintf("%a", v)),
          collapse = "\n")
  }
  tsx.send("ok", R.version.string)
  repeat {
    head <- readBin(tsx.in, "raw", 13L)
    if (length(head) < 13L) break
    kind <- rawToChar(head[1])
    n <- suppressWarnings(as.numeric(rawToChar(head[2:12])))
    if (is.na(n) || n < 0) break
    body <- if (n > 0) readBin(tsx.in, "raw", n) else raw(0)
    if (length(body) < n) break
    if (kind == "Q") break
    answer <- tryCatch({
      text <- rawToChar(body)
      list("ok", switch(kind,
        E = tsx.text(eval(parse(text = text, keep.source = FALSE), envir = globalenv())),
        M = tsx.matrix(substring(text, 3), as.integer(substr(text, 1, 1))),
        stop("unknown request")))
    }, error = function(e) list("error", conditionMessage(e)))
    tsx.send(answer[[1]], answer[[2]])
  }
}))RSERVER";

}  // namespace statslink
