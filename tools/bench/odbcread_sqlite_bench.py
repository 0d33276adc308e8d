#!/usr/bin/python3
"""python3's sqlite3 reading the table of odbcread_bench (100,000 rows by 4 columns) into a
list of rows. Benchmark only: /usr/bin/python3 odbcread_sqlite_bench.py"""
import os
import sqlite3
import tempfile
import time


def main():
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "big.db")
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE big(id INTEGER, x REAL, name TEXT, taken TIMESTAMP)")
        db.executemany("INSERT INTO big VALUES (?,?,?,?)",
                       ((i, i * 0.5, "row %d" % i, "2026-12-%02d 10:%02d:00" % (1 + i % 28, i % 60))
                        for i in range(100000)))
        db.commit()
        db.close()
        times = []
        for _ in range(5):
            t = time.perf_counter()
            con = sqlite3.connect(path)
            rows = con.execute("SELECT id, x, name, taken FROM big").fetchall()
            con.close()
            times.append(time.perf_counter() - t)
        assert len(rows) == 100000
        print("python sqlite3 read of 100000 x 4: %.1f ms" % (1000 * min(times)))


if __name__ == "__main__":
    main()
