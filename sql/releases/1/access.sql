/*
  Roles a DBA grants to the workstation's users. The workstation logs in
  with the role named in its settings (laDBRole):

    TORVEK_USER    reads and changes every table and runs every procedure;
    TORVEK_READER  reads every table and runs every procedure; its panes
                   open read only.

  For example: GRANT TORVEK_USER TO IVANOVA; and in the settings dialog the
  role TORVEK_USER. Runs after the procedures, so that it covers them all.
*/

CREATE ROLE TORVEK_USER;
CREATE ROLE TORVEK_READER;

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE object_name VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL
        INTO :object_name DO
  BEGIN
    EXECUTE STATEMENT 'GRANT SELECT, INSERT, UPDATE, DELETE ON ' || object_name || ' TO ROLE TORVEK_USER';
    EXECUTE STATEMENT 'GRANT SELECT ON ' || object_name || ' TO ROLE TORVEK_READER';
  END
  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :object_name DO
  BEGIN
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || object_name || ' TO ROLE TORVEK_USER';
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || object_name || ' TO ROLE TORVEK_READER';
  END
END^
SET TERM ; ^
