/*
  RECOMPUTE_INDEX_STATISTICS: recomputes the selectivity of every index of
  the database's own tables. An index created on an empty table keeps
  selectivity 0, and the optimizer may then pick it wrongly (a balance
  look-up went from microseconds to tens of milliseconds); run this after
  a bulk load. The index names come from the system tables, never from
  outside; they are the plain upper-case identifiers of schema.sql, which
  dialect 1 takes unquoted.
*/

SET TERM ^ ;

CREATE OR ALTER PROCEDURE RECOMPUTE_INDEX_STATISTICS
AS
  DECLARE index_name VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :index_name DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX ' || index_name;
END^

SET TERM ; ^

COMMIT;
