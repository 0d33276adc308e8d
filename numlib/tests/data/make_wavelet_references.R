#!/usr/bin/Rscript
# Writes the maximum-overlap wavelet transform's reference table from waveslim::modwt
# (periodic boundary), independent of the library. Run from this folder:
#   Rscript make_wavelet_references.R   (needs r-cran-waveslim)
# Each line: modwt <filter> N J L, then arrays as <count> <values...>: the signal, the wavelet
# and scaling filters, W_1 .. W_J and V_J.
suppressMessages(library(waveslim))
set.seed(57)
arr <- function(v) paste(length(v), paste(sprintf("%.17g", v), collapse = " "))
out <- file("wavelet_references.txt", "w")
writeLines("# made by make_wavelet_references.R from waveslim; do not edit", out)
for (name in c("haar", "la8", "d4")) {
  f <- wave.filter(name)
  for (n in c(16, 37, 64)) {
    J <- min(4, floor(log2(n)))
    x <- round(rnorm(n), 6)
    w <- modwt(x, name, J, "periodic")
    parts <- c(arr(x), arr(f$hpf), arr(f$lpf))
    for (j in 1:J) parts <- c(parts, arr(w[[j]]))
    parts <- c(parts, arr(w[[J + 1]]))
    writeLines(paste("modwt", name, n, J, length(f$hpf), paste(parts, collapse = " ")), out)
  }
}
close(out)
